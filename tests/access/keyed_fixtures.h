// Fixtures of many fixed-length records with one key, their blocks and
// fanouts those of real files of thousands of records: what the key-order
// reading test and the indexed benchmark write.
#pragma once

#include <string>
#include <vector>

#include "tests/access/acu_fixture.h"
#include "tests/access/mf_fixture.h"
#include "tests/access/rm_fixture.h"

namespace keyedfix {

inline mffix::Fixture Mf(const std::vector<std::string>& records, int recLen, const mffix::KeyDef& key) {
  mffix::Fixture fx;
  fx.recLen = fx.minLen = recLen;
  fx.records = records;
  fx.keys = {key};
  fx.fanout = 24;
  return fx;
}

inline rmfix::Fixture Rm(const std::vector<std::string>& records, int recLen, const mffix::KeyDef& key) {
  rmfix::Fixture fx;
  fx.blockSize = 4096;
  fx.maxLen = fx.minLen = recLen;
  fx.records = records;
  fx.keys = {key};
  fx.fanout = 150;
  fx.perBlock = 60;
  return fx;
}

inline acufix::Fixture Acu(const std::vector<std::string>& records, int recLen, const mffix::KeyDef& key,
                           int version) {
  acufix::Fixture fx;
  fx.version = version;
  fx.blockCode = 3;  // 2048-byte blocks
  fx.recLen = fx.minLen = recLen;
  fx.records = records;
  fx.keys = {key};
  fx.fanout = 80;
  return fx;
}

}  // namespace keyedfix
