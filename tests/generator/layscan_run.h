// What the tests that run the Layscan program share: where it is, and a
// small program with one sequential file to describe.
#pragma once

#include <string>

namespace layscan_test {

inline std::string Layscan() { return std::string(ORDOMAT_BINARY_DIR) + "/Layscan"; }

// A program with one sequential file whose FD carries fd_tail and whose
// record is 01 R with the given entries.
inline std::string OneFileProgram(const std::string& entries, const std::string& fd_tail = "") {
  return "       IDENTIFICATION DIVISION.\n"
         "       PROGRAM-ID. P.\n"
         "       ENVIRONMENT DIVISION.\n"
         "       INPUT-OUTPUT SECTION.\n"
         "       FILE-CONTROL.\n"
         "           SELECT F1 ASSIGN TO \"f1.dat\"\n"
         "               ORGANIZATION IS SEQUENTIAL.\n"
         "       DATA DIVISION.\n"
         "       FILE SECTION.\n"
         "       FD  F1" +
         fd_tail +
         ".\n"
         "       01  R.\n" +
         entries +
         "       WORKING-STORAGE SECTION.\n"
         "       01  N PIC 9(4).\n"
         "       PROCEDURE DIVISION.\n"
         "           STOP RUN.\n";
}

}  // namespace layscan_test
