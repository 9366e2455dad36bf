/*
 * Exercises text, untyped and typed files against real files in a scratch folder, and the way
 * their errors are reported. With checks off, a failed operation leaves a code that blocks later
 * ones until IOResult fetches and clears it, so the tests call IOResult after each expected
 * failure. With checks on, the failure ends the process; those cases run in a child process, where
 * exit status and standard error are compared. Name lookup and the mapping from host errors to DOS
 * codes are checked on their own as well.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/pc/pc.h"
#include "platform/rtl/rtl.h"
#include "tests/support/codepage.h"
#include "tests/support/scratch.h"

namespace {

class RtlFiles : public ScratchDir {
 protected:
  // The checks switch and the waiting code are global to the process. A code left behind would end
  // the first checked operation of the next test, so both are put back here.
  void TearDown() override {
    SetIOChecks(true);
    IOResult();
    ScratchDir::TearDown();
  }
};

using RtlFilesDeathTest = RtlFiles;

}  // namespace

// CR LF and a lone LF both end a line. Ctrl-Z counts as the end of the file, so Eof is true
// although "hidden" still follows on disk.
TEST_F(RtlFiles, ReadLnTakesCrLfLfAndStopsAtCtrlZ) {
  Put("T.TXT", "one\r\ntwo\nthree\r\n\x1Ahidden\r\n");
  Text f;
  Assign(f, "T.TXT");
  Reset(f);
  std::string lines[3];
  for (std::string& line : lines) {
    ASSERT_FALSE(Eof(f));
    ReadLn(f, line);
  }
  EXPECT_EQ(lines[0], "one");
  EXPECT_EQ(lines[1], "two");
  EXPECT_EQ(lines[2], "three");
  EXPECT_TRUE(Eof(f));
  Close(f);
}

TEST_F(RtlFiles, LongLinesAreCutAndTheRestSkipped) {
  Put("LONG.TXT", std::string(300, 'x') + "\r\nnext\r\nabcdefghij\n");
  Text f;
  Assign(f, "LONG.TXT");
  Reset(f);
  ShortString s;
  // 255 of the 300 characters fit; ReadLn drops the other 45 together with the line end, so the
  // next call starts at "next".
  ReadLn(f, s);
  EXPECT_EQ(s.Length(), 255);
  ReadLn(f, s);
  EXPECT_EQ(s, "next");
  // Read into a short string leaves the rest of the line for the next Read.
  String<4> part;
  Read(f, part);
  EXPECT_EQ(part, "abcd");
  EXPECT_FALSE(Eoln(f));
  // Continues at "e" where Read stopped, keeps four characters and skips "ij" with the line end.
  ReadLn(f, part);
  EXPECT_EQ(part, "efgh");
  EXPECT_TRUE(Eof(f));
}

TEST_F(RtlFiles, ReadsNumbersAcrossBlanksAndLines) {
  Put("N.TXT", "  1.5\t-2 \r\n\r\n  3e1 7\n 42\r\n");
  Text f;
  Assign(f, "N.TXT");
  Reset(f);
  double a = 0, b = 0, c = 0;
  Integer k = 0;
  // Blanks, tabs and line ends before a number are skipped, so the third value comes from beyond
  // the empty line: 3e1, which is 30.
  Read(f, a, b, c);
  EXPECT_EQ(a, 1.5);
  EXPECT_EQ(b, -2);
  EXPECT_EQ(c, 30);
  ReadLn(f);  // the rest of "  3e1 7"
  ReadLn(f, k);
  EXPECT_EQ(k, 42);
  EXPECT_TRUE(Eof(f));
  // At the end a number reads as 0 without an error.
  Real48 r = 5.0;
  Read(f, r);
  EXPECT_EQ(double(r), 0.0);
  Close(f);
}

TEST_F(RtlFiles, BadNumberIsError106AndBlocksUntilIOResult) {
  Put("BAD.TXT", "1.5 2,5 7\r\n");
  Text f;
  Assign(f, "BAD.TXT");
  Reset(f);
  double a = 0, b = 0, c = 0;
  {
    IOChecksOff off;
    // "2,5" is taken as one item up to the blank and is no number. The third read then does
    // nothing because the code waits. The bad item has been consumed, so the Read after IOResult
    // gets 7.
    Read(f, a, b, c);
    EXPECT_EQ(a, 1.5);
    EXPECT_EQ(c, 0);  // not read: the error waits
    EXPECT_EQ(IOResult(), 106);
    EXPECT_EQ(IOResult(), 0);
    Read(f, c);
    EXPECT_EQ(c, 7);
    Integer big = 0;
    // 40000 is a valid number but exceeds the 16-bit Integer's 32767, which gives the same code as
    // bad syntax.
    Put("BIG.TXT", "40000");
    Text g;
    Assign(g, "BIG.TXT");
    Reset(g);
    Read(g, big);
    EXPECT_EQ(IOResult(), 106);
  }
  EXPECT_TRUE(IOChecks());
}

TEST_F(RtlFiles, EolnAndSeekEof) {
  Put("E.TXT", "ab\r\n   \r\n  \n");
  Text f;
  Assign(f, "E.TXT");
  Reset(f);
  char c = 0;
  Read(f, c);
  EXPECT_EQ(c, 'a');
  EXPECT_FALSE(Eoln(f));
  Read(f, c);
  EXPECT_TRUE(Eoln(f));
  Read(f, c);
  EXPECT_EQ(c, '\r');
  EXPECT_FALSE(Eof(f));
  // SeekEof skips blanks and line ends, and what is left here is nothing else. Plain Eof just
  // before was false because characters were still unread.
  EXPECT_TRUE(SeekEof(f));
  // Reading a character at the end gives Ctrl-Z instead of an error.
  Read(f, c);
  EXPECT_EQ(c, '\x1A');
}

TEST_F(RtlFiles, WriteEndsLinesWithCrLfAndAppendDropsCtrlZ) {
  Text f;
  Assign(f, "OUT.TXT");
  Rewrite(f);
  // 0.125 is an exact tie in binary and rounds away from zero to 0.13, padded to six characters. A
  // real without a format takes the 17-character scientific form: a sign blank, ten decimals and a
  // two-digit exponent.
  WriteLn(f, "x=", Fmt(0.125, 6, 2), ' ', 42, Fmt(7, 3), ' ', true);
  Write(f, Fmt("ab", 4), 1.0);
  Close(f);
  EXPECT_EQ(Get("OUT.TXT"), "x=  0.13 42  7 TRUE\r\n  ab 1.0000000000E+00");
  Put("APP.TXT", "a\r\n\x1A");
  Assign(f, "app.txt");
  // The closing Ctrl-Z has to go before "b" is added, or a later read would stop in front of the
  // new line.
  Append(f);
  WriteLn(f, "b");
  Close(f);
  EXPECT_EQ(Get("APP.TXT"), "a\r\nb\r\n");
}

// A part of the path that exists takes its spelling on disk, and a part that does not is kept as
// given: "tp\\New.Dat" becomes "Tp/New.Dat". The drive letter is dropped, and an absolute host
// path passes through unchanged.
TEST_F(RtlFiles, NamesMatchWithoutRegardToCase) {
  std::filesystem::create_directories("Tp/Bgi");
  Put("Tp/Bgi/EgaVga.bgi", "driver");
  Put("Mixed.TBL", "line\r\n");
  EXPECT_EQ(HostFileName("MIXED.tbl"), "Mixed.TBL");
  EXPECT_EQ(HostFileName("C:\\TP\\BGI\\EGAVGA.BGI"), "Tp/Bgi/EgaVga.bgi");
  EXPECT_EQ(HostFileName("\\tp\\..\\tp\\.\\bgi\\egavga.bgi"), "Tp/Bgi/EgaVga.bgi");
  EXPECT_EQ(HostFileName("..\\..\\Mixed.tbl"), "Mixed.TBL");  // never above the root
  EXPECT_EQ(HostFileName("tp\\New.Dat"), "Tp/New.Dat");
  EXPECT_EQ(HostFileName("Nope\\X.DAT"), "Nope/X.DAT");
  EXPECT_EQ(HostFileName(""), ".");
  std::string abs = (dir_ / "Mixed.TBL").string();
  EXPECT_EQ(HostFileName(abs), abs);

  Text f;
  Assign(f, "mixed.tbl");
  Reset(f);
  std::string line;
  ReadLn(f, line);
  EXPECT_EQ(line, "line");
  Close(f);
  // Rewrite of another spelling writes the same file.
  Assign(f, "MIXED.TBL");
  Rewrite(f);
  Write(f, "new");
  Close(f);
  EXPECT_EQ(Get("Mixed.TBL"), "new");
  // Tells the two spellings apart only on a host file system that respects case.
  EXPECT_FALSE(std::filesystem::exists("MIXED.TBL"));
}

TEST_F(RtlFiles, OpenErrorsWaitForIOResult) {
  IOChecksOff off;
  Text t;
  Assign(t, "MISSING.TXT");
  Reset(t);
  EXPECT_EQ(IOResult(), 2);
  Assign(t, "NODIR\\MISSING.TXT");
  Reset(t);
  EXPECT_EQ(IOResult(), 3);
  File f;
  Assign(f, "MISSING.DAT");
  Reset(f, 1);
  EXPECT_EQ(IOResult(), 2);
  // The failed Reset left f closed, so closing it is an error of its own (103, file not open).
  Close(f);
  EXPECT_EQ(IOResult(), 103);
  // Reading a file open for output, writing one open for input.
  Assign(t, "W.TXT");
  Rewrite(t);
  std::string s;
  ReadLn(t, s);
  EXPECT_EQ(IOResult(), 104);
  Close(t);
  // Reset needs no new Assign, since the name outlives Close. The file is now open for input, so
  // the Write fails with 105.
  Reset(t);
  Write(t, "x");
  EXPECT_EQ(IOResult(), 105);
  Close(t);
  EXPECT_EQ(IOResult(), 0);
}

// ENOENT alone does not decide between 2 and 3; the folder part of the path is looked up on disk.
// FILE.TXT therefore has to exist as a plain file and NODIR must not exist.
TEST_F(RtlFiles, HostErrorsGiveDosCodes) {
  Put("FILE.TXT", "x");
  struct Case {
    int host_errno;
    const char* path;
    int code;
  } cases[] = {
      {ENOENT, "NONE.TXT", 2},
      {ENOENT, "./NONE.TXT", 2},
      {ENOENT, "NODIR/NONE.TXT", 3},
      {ENOENT, "FILE.TXT/NONE.TXT", 3},
      {ENOTDIR, "FILE.TXT/NONE.TXT", 3},
      {EMFILE, "A.TXT", 4},
      {ENFILE, "A.TXT", 4},
      {EXDEV, "A.TXT", 17},
      {ENOSPC, "A.TXT", 29},
      {EIO, "A.TXT", 29},
      {EACCES, "A.TXT", 5},
      {EPERM, "A.TXT", 5},
      {EROFS, "A.TXT", 5},
      {EISDIR, "A.TXT", 5},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DosErrorCode(c.host_errno, c.path), c.code) << c.host_errno << " " << c.path;
}

TEST_F(RtlFiles, BlockReadGivesTheCount) {
  std::string bytes(5000, '\0');
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = char(i * 7);
  Put("FONT.BIN", bytes);
  File f;
  Assign(f, "font.bin");
  Reset(f, 1);
  EXPECT_EQ(FileSize(f), 5000);
  uint8_t buf[4096];
  Word count = 0;
  BlockRead(f, buf, sizeof buf, count);
  EXPECT_EQ(count, 4096);
  // 5000 - 4096 leaves 904 bytes. Asking for a count makes a short read a normal result, and at
  // the end the count is 0.
  BlockRead(f, buf, sizeof buf, count);
  EXPECT_EQ(count, 904);
  EXPECT_EQ(std::memcmp(buf, bytes.data() + 4096, 904), 0);
  EXPECT_EQ(buf[904], uint8_t(904 * 7));  // the rest of the buffer is left alone
  BlockRead(f, buf, sizeof buf, count);
  EXPECT_EQ(count, 0);
  EXPECT_TRUE(Eof(f));
  // Without a count, a short read is error 100.
  Seek(f, 4000);
  {
    IOChecksOff off;
    // From position 4000 just 1000 bytes remain, one fewer than asked for.
    BlockRead(f, buf, 1001);
    EXPECT_EQ(IOResult(), 100);
  }
  Close(f);
}

// Positions and sizes count records, not bytes. A record is 6 bytes of real plus a length byte and
// 5 characters, 12 in all, so three of them make the 36 bytes checked at the end.
TEST_F(RtlFiles, TypedFilesReadWriteAndSeekRecords) {
#pragma pack(push, 1)
  struct Rec {
    Real48 value;
    String<5> name;
  };
#pragma pack(pop)
  static_assert(sizeof(Rec) == 12);
  FileOf<Rec> f;
  Assign(f, "RECS.DAT");
  Rewrite(f);
  for (int i = 0; i < 3; ++i) Write(f, Rec{Real48(i + 0.5), "r" + StrInt(i)});
  EXPECT_EQ(FileSize(f), 3);
  EXPECT_EQ(FilePos(f), 3);
  Seek(f, 1);
  Rec r;
  Read(f, r);
  EXPECT_EQ(double(r.value), 1.5);
  EXPECT_EQ(r.name, "r1");
  EXPECT_EQ(FilePos(f), 2);
  Read(f, r);
  EXPECT_TRUE(Eof(f));
  {
    IOChecksOff off;
    Read(f, r);
    EXPECT_EQ(IOResult(), 100);
  }
  Close(f);
  EXPECT_EQ(Get("RECS.DAT").size(), 36u);
  // 0.5 is stored as exponent byte 0x80 and five zero bytes; the 2 after it is the length of "r0".
  // The explicit size 7 is needed because the literal contains zero bytes.
  EXPECT_EQ(Get("RECS.DAT").substr(0, 7), std::string("\x80\0\0\0\0\0\x02", 7));
}

TEST_F(RtlFiles, EraseAndRename) {
  Put("DB.TVF", "data");
  Put("DB.BAK", "old");
  File f;
  Assign(f, "db.tvf");
  IOChecksOff off;
  // Rename does not replace an existing file: it fails with 5 and leaves both in place, so the old
  // backup must be erased first.
  Rename(f, "DB.BAK");
  EXPECT_EQ(IOResult(), 5);  // the target exists
  File bak;
  Assign(bak, "db.bak");
  Erase(bak);
  EXPECT_EQ(IOResult(), 0);
  Rename(f, "DB.BAK");
  EXPECT_EQ(IOResult(), 0);
  EXPECT_EQ(f.name, "DB.BAK");
  EXPECT_EQ(Get("DB.BAK"), "data");
  EXPECT_FALSE(std::filesystem::exists("DB.TVF"));
  // bak still carries the name "db.bak", which now means the renamed data file. The first Erase
  // removes it and the second finds nothing.
  Erase(bak);
  Erase(bak);
  EXPECT_EQ(IOResult(), 2);
  Rename(bak, "X.DAT");
  EXPECT_EQ(IOResult(), 2);
}

TEST_F(RtlFilesDeathTest, CheckedErrorsEndTheProgramWithTheirCode) {
  // In this style the child starts the test program anew and runs this test from its beginning up
  // to the statement, so the Put calls before it are repeated there.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        Text f;
        Assign(f, "XYZPNT.QEL");
        Reset(f);
      },
      ::testing::ExitedWithCode(2), "Runtime error 2: File not found \\(XYZPNT\\.QEL\\)");
  Put("M.QEL", "1.0 x2\r\n");
  EXPECT_EXIT(
      {
        Text f;
        Assign(f, "M.QEL");
        Reset(f);
        double a = 0;
        double b = 0;
        Read(f, a);
        Read(f, b);
      },
      ::testing::ExitedWithCode(106), "Runtime error 106: Invalid numeric format \\(M\\.QEL\\)");
  // An error left waiting when checks come back on ends the next operation.
  EXPECT_EXIT(
      {
        Text f;
        {
          IOChecksOff off;
          Assign(f, "NONE.TXT");
          Reset(f);
        }
        Assign(f, "M.QEL");
        Reset(f);
      },
      ::testing::ExitedWithCode(2), "Runtime error 2: File not found \\(NONE\\.TXT\\)");
  // Called directly without a detail, so the standard text follows the code.
  EXPECT_EXIT(RunError(201), ::testing::ExitedWithCode(201),
              "Runtime error 201: Range check error");
}

// The screen keeps the code-page bytes of a file name; standard error gets UTF-8.
TEST_F(RtlFiles, RunErrorOnStandardErrorIsUtf8) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        pc::MachineConfig config;
        config.display = pc::Display::Headless;
        config.program_code_page = PolishTestCodePage();
        pc::Boot(config);
        std::atexit([] {
          // The handler runs during exit, after the error message has been written, so its dump
          // comes last in the expected output. The first capital Z on the row is the file name's,
          // as the message before it has none.
          const auto& text = pc::TheMachine().video.text;
          int col = 0;
          while (col < 78 && text[size_t(col) * 2] != 'Z') ++col;
          // The two cells after Z must still hold 8F 8C, the bytes given to Assign, while the
          // message on standard error shows the same letters in UTF-8.
          std::fprintf(stderr, "[%02X %02X]", text[size_t(col + 1) * 2], text[size_t(col + 2) * 2]);
        });
        Text f;
        Assign(f, "Z\x8f\x8c.DAT");
        Reset(f);
      },
      ::testing::ExitedWithCode(2),
      "^Runtime error 2: File not found \\(Złą\\.DAT\\)\n\\[8F 8C\\]$");
}

TEST_F(RtlFiles, RunErrorWritesOnTheTextScreen) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The child checks its own screen when it exits.
  EXPECT_EXIT(
      {
        pc::MachineConfig config;
        config.display = pc::Display::Headless;
        pc::Boot(config);
        pc::SetVideoMode(pc::VideoMode::Vga640x480);
        std::atexit([] {
          const auto& text = pc::TheMachine().video.text;
          std::string row;
          // Twenty cells hold "Runtime error 202: " and the first letter of the standard text.
          for (int col = 0; col < 20; ++col) row += char(text[size_t(col) * 2]);
          std::fprintf(stderr, "[%s]", row.c_str());
        });
        RunError(202);
      },
      ::testing::ExitedWithCode(202), "\\[Runtime error 202: S\\]");
}
