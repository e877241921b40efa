// The records of a line-sequential file as GnuCOBOL's writer wrote them
// with its defaults. It writes a binary or packed value's bytes as they
// are, so a line feed among them ends the line inside the record and the
// next line goes on with it, and a carriage return among them may stand
// before a line's end; it drops the blanks that end a record. Which lines
// make one record is told, run by run, by the layout's values: the lines
// of a run (each but the last ending at or inside a binary or packed item
// of one of the layout's records, the record so far within its length)
// are cut into the records that score best over the whole run: each value
// that is no value of its field (DrRecordCheck, binary numbers past their
// PICTURE among them) weighs two, and one each a line's end that cuts a
// binary item (READ's blanks after it: a writer drops blanks only at a
// record's end) and a text field that holds a kind of value no sure record
// of the file holds there (DrLineProfile). Where joining is only as good,
// each line is a record, as READ reads it, and the lines such a join
// would go on from are counted (the values cannot tell). Nothing more:
// where the lines come from, and whether the file is read so, is the
// caller's.
//
// Lines are pushed one by one; the records come out in order as soon as
// no later line can change them. A record takes at most kMostLines lines
// (a run whose record would go on past them is read as READ reads it, and
// counted) and the lines held stay below kHeldLines, so that memory stays
// flat and each line costs a bounded number of looks whatever the file
// holds; the same lines pushed give the same records, wherever the pushing
// began (at any line no record of the engine goes on from).
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "access/record_check.h"

class DrLineProfile;
struct DrRecordDescr;

// The lengths at which a record ends inside a binary or packed item (not
// at its first byte), whichever of the layout's records no shorter than it
// it is (an FD's 01 ...-AREA PIC X(n) none of them): where a line's end
// there means READ's blanks fill the rest of a binary value, which no
// writer that drops blanks at a record's end gives (1 at such a length).
std::vector<uint8_t> DrBinaryCuts(const DrRecordDescr& layout);

class DrLineJoins {
 public:
  static constexpr size_t kMostLines = 32;
  static constexpr size_t kHeldLines = 64;

  // One record as the engine reads it.
  struct Unit {
    int32_t Lines = 1;           // lines of the file it takes: more than one, joined at values' line feeds
    int32_t Tied = 0;            // lines whose line feed a join as good would read as a value's byte
    bool KeepsReturns = false;   // the carriage returns that end its last line are bytes of a binary item
    bool Ended = true;           // a line feed ends its last line
    int64_t Cost = 0;            // its score less that of its lines read as READ reads them (negative: better)
    int64_t Values = 0;          // the same without what the sure records show (DrLineProfile)
  };

  // `record`: the record length; lines longer than it (their carriage
  // returns at the end dropped) are never pushed.
  DrLineJoins(const DrRecordDescr& layout, size_t record);

  // Whether some record of the layout holds a binary or packed item.
  bool Joinable() const { return !records_.empty(); }
  // Whether the values can tell a join from READ's records at all.
  bool CanTell() const { return check_.CanTell(); }

  // The carriage returns that end a line are a value's bytes where they
  // stand inside a binary or packed item (no line of the file ends in one
  // elsewhere), or the line's end as READ drops them.
  void SetReturnsAreValues(bool values) { returnsAreValues_ = values; }
  bool ReturnsAreValues() const { return returnsAreValues_; }

  // What the sure records of the file show, looked at before the first
  // line is pushed (null: nothing).
  void SetProfile(const DrLineProfile* profile) { profile_ = profile; }
  // The record type codes the file names (null: none).
  void SetTypes(const DrRecordTypes* types) { check_.SetTypes(types); }

  // Whether a record that begins with the n bytes at p (a line, its
  // carriage returns at the end included) may go on in the next line, or
  // keeps those carriage returns: where the engine must see the line.
  bool Engages(const unsigned char* p, size_t n);
  // Whether such a record may go on in the next line.
  bool GoesOn(const unsigned char* p, size_t n);
  // Whether a record whose bytes so far are `length` may go on in the
  // next line (a binary or packed item holds its byte there).
  bool GoesOnAfter(size_t length) const { return GoesOnAt(length, allRecords_) != 0; }
  // Whether the carriage returns that end the n bytes at p stand inside a
  // binary or packed item of a record where the bytes begin `at` (0: as a
  // record from their first byte on).
  bool ReturnsInItem(const unsigned char* p, size_t n, size_t at = 0) const;
  // The longest record of the layout that holds a binary or packed item.
  size_t LongestJoin() const;

  // Whether lines are held (a record may go on from the last one).
  bool Busy() const { return !held_.empty(); }
  // The next line, no longer than the record; `ended` where a line feed
  // ends it.
  void Push(const unsigned char* p, size_t n, bool ended);
  // No line follows: every line held is given out.
  void Finish();

  // The next record, where one is decided, with the bytes of its lines
  // (joined by their line feeds, the carriage returns that end the last
  // kept where KeepsReturns, else dropped).
  bool Take(Unit& unit, std::vector<unsigned char>& bytes);
  bool HasUnit() const { return !out_.empty(); }

 private:
  struct Held {
    std::vector<unsigned char> bytes;
    bool ended = true;
    int64_t readCost = 0;     // its score as READ reads it alone
    int64_t readDeparts = 0;  // of that, what the sure records show
  };
  // The lines held, in order; their storage is kept for the next lines.
  class Lines {
   public:
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    Held& operator[](size_t k) { return items_[k]; }
    const Held& operator[](size_t k) const { return items_[k]; }
    Held& back() { return items_[size_ - 1]; }
    const Held& back() const { return items_[size_ - 1]; }
    Held& push() {
      if (size_ == items_.size()) items_.emplace_back();
      return items_[size_++];
    }
    // The first `count` lines given up.
    void drop(size_t count) {
      std::rotate(items_.begin(), items_.begin() + static_cast<std::ptrdiff_t>(count),
                  items_.begin() + static_cast<std::ptrdiff_t>(size_));
      size_ -= count;
    }
    void clear() { size_ = 0; }

   private:
    std::vector<Held> items_;
    size_t size_ = 0;
  };
  // A record of the held lines from `first` on that may still go on.
  struct Open {
    size_t first = 0;
    size_t length = 0;   // its bytes so far, the last line's carriage returns and the line feeds between included
    uint32_t alive = 0;  // the records of the layout (bits of records_) it may still be
  };
  // The best way found to read the held lines before a boundary: its score,
  // its joins, and the first line of its last record.
  struct Way {
    int64_t cost = 0;
    int32_t joins = 0;
    size_t back = 0;
    int64_t last = 0;     // the score of its last record
    int64_t departs = 0;  // of that, what the sure records show
    bool keeps = false;  // whether that record keeps the carriage returns that end it
  };
  // A record of the layout that holds a binary or packed item: its length,
  // and the bytes such an item holds (nonzero).
  struct ItemRecord {
    size_t end = 0;
    std::vector<uint8_t> items;
  };

  // The record of held lines first..last in `out`, and its score.
  void Text(size_t first, size_t last, bool keeps, std::vector<unsigned char>& out) const;
  int64_t Score(size_t first, size_t last, bool keeps);
  // Whether the trailing carriage returns of a record `length` bytes long
  // (`returns` of them, at its end) stand inside an item of a record in `alive`.
  bool KeepsAt(size_t length, size_t returns, uint32_t alive) const;
  uint32_t GoesOnAt(size_t position, uint32_t alive) const;
  void Commit(size_t boundary);
  void Restart(size_t from);
  // A buffer for the next record given out.
  std::vector<unsigned char>& NewOut();
  // A run past kMostLines lines: its first `count` lines held given out, each
  // alone; whether a record may go on from its last line held; a line
  // pushed then; the run's end.
  void GiveOutPast(size_t count);
  bool RunGoesOn() const;
  void PushPast(const unsigned char* p, size_t n, bool ended);
  void EndPast();

  // The score of the n bytes at p as a record: its invalid values, its
  // end inside a binary item, its departures from the sure records.
  int64_t Cost(const unsigned char* p, size_t n);
  int64_t departs_ = 0;  // of the last score, what the sure records show

  DrRecordCheck check_;
  const DrLineProfile* profile_ = nullptr;
  std::vector<uint8_t> cuts_;  // DrBinaryCuts
  size_t record_ = 0;
  std::vector<ItemRecord> records_;
  uint32_t allRecords_ = 0;
  bool returnsAreValues_ = false;
  bool overflow_ = false;  // the run held goes on past kMostLines lines
  // There: the length of the longest join so far from its record's first
  // line, through the last line given out.
  static constexpr size_t kNoRecord = static_cast<size_t>(-1);
  size_t greedy_ = kNoRecord;

  Lines held_;
  std::vector<Open> open_, next_;
  std::vector<Way> split_, join_;  // by boundary: fewest joins, or most, where as good
  std::deque<Unit> out_;
  std::deque<std::vector<unsigned char>> outBytes_;
  std::vector<std::vector<unsigned char>> spare_;  // buffers of records taken, for the next ones
  std::vector<size_t> ends_;  // Commit's
  std::vector<unsigned char> text_;
  std::vector<uint8_t> goesOn_;  // Commit's
};
