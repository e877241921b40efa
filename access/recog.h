// File-kind recognition: asks every registered reader kind to open a data
// file and reports the first that succeeds.
#pragma once

#include <cstdint>

#include "access/status.h"
#include "lbase/vstring.h"

// seqAllowance: 0 leaves "SEQ" out; 1 lets it guess its record length; above
// 1 is the record length "SEQ" is given. On success kindName, minRecLen and
// maxRecLen tell what the recognising reader found.
DrStatus DrRecognizeFile(const VString& dataFileName, int32_t seqAllowance, VString& kindName,
                         int32_t& minRecLen, int32_t& maxRecLen, VString& errorText);
