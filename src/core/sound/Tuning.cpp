/*
 * Turns menu clicks and end-of-note reports into ordered action lists for the window, keeping
 * between calls the checked items, the string started last and whether the next report is armed.
 */
#include "sound/Tuning.h"

#include <stdexcept>

namespace varelkon {

std::string_view TuningFileName(int string) {
  static constexpr std::array<std::string_view, kTuningStrings> kFiles = {
      "tuning_e.mid", "tuning_h.mid", "tuning_g.mid", "tuning_d.mid", "tuning_a.mid", "tuning.mid"};
  if (string < 1 || string > kTuningStrings) throw std::out_of_range("tuning string");
  return kFiles[static_cast<size_t>(string - 1)];
}

size_t TuningState::Index(int string) {
  if (string < 1 || string > kTuningStrings) throw std::out_of_range("tuning string");
  return static_cast<size_t>(string - 1);
}

std::vector<TuningAction> TuningState::Click(int string) {
  using Kind = TuningAction::Kind;
  const size_t index = Index(string);
  std::vector<TuningAction> actions;
  // Stopping the note leaves string_ and the arm untouched, so the report of that stop unchecks
  // the same, already unchecked item.
  if (checked_[index]) {
    checked_[index] = false;
    actions.push_back({Kind::Uncheck, string});
    actions.push_back({Kind::StopNote});
    return actions;
  }
  for (int other = 1; other <= kTuningStrings; ++other) {
    if (!checked_[Index(other)]) continue;
    // Each playing note is stopped before its item is unchecked, and the disarm covers the report
    // that stop will send.
    actions.push_back({Kind::StopNote});
    checked_[Index(other)] = false;
    actions.push_back({Kind::Uncheck, other});
    notifyArmed_ = false;
  }
  string_ = string;
  // Checked before the note is opened: when opening fails the item stays
  // checked, as the window reports the failure and plays nothing.
  checked_[index] = true;
  actions.push_back({Kind::Check, string});
  actions.push_back({Kind::PlayNote, string});
  return actions;
}

std::vector<TuningAction> TuningState::EndReport() {
  std::vector<TuningAction> actions;
  // Without a string started there is no item to uncheck, and Index(0) would throw.
  if (notifyArmed_ && string_ != 0) {
    checked_[Index(string_)] = false;
    actions.push_back({TuningAction::Kind::Uncheck, string_});
  }
  notifyArmed_ = true;
  return actions;
}

}  // namespace varelkon
