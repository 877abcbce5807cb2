// The guitar tuning notes: which of the six menu items is checked while its
// note plays, and what the window must do when an item is clicked or the
// tuning player reports the end of a note.
#pragma once

#include <array>
#include <string_view>
#include <vector>

namespace varelkon {

inline constexpr int kTuningStrings = 6;

// The note file of string k (1 to 6) in the program folder. The sixth
// string's is "tuning.mid", outside the tuning_ pattern of the others.
std::string_view TuningFileName(int string);

struct TuningAction {
  enum class Kind {
    StopNote,  // stop the tuning player
    Uncheck,   // uncheck the item of `string`
    Check,     // check the item of `string`
    PlayNote,  // set the player's file to TuningFileName(string), open and play it
  };
  Kind kind;
  int string = 0;
  friend bool operator==(const TuningAction&, const TuningAction&) = default;
};

class TuningState {
 public:
  // A click on the item of string k (1 to 6). The checked item stops its note;
  // any other starts its own after cutting off the one that plays. A note cut
  // off this way still reports its end later, so the report is disarmed: it
  // must not uncheck the item just started.
  std::vector<TuningAction> Click(int string);

  // The tuning player's report that a note ended, finished, stopped or failed.
  // Unchecks the item of the string started last unless the report was
  // disarmed; either way the next report is armed again.
  std::vector<TuningAction> EndReport();

  // TuningString: the string whose note was started last, 0 before any.
  int String() const { return string_; }
  // TuningNotifyArmed: set at start-up.
  bool NotifyArmed() const { return notifyArmed_; }
  bool Checked(int string) const { return checked_[Index(string)]; }

 private:
  static size_t Index(int string);

  std::array<bool, kTuningStrings> checked_{};
  int string_ = 0;
  bool notifyArmed_ = true;
};

}  // namespace varelkon
