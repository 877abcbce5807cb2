// The metronome's tempo: where a song keeps it ("#!metronome " in its header)
// and how fast it ticks.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace varelkon {

inline constexpr std::string_view kMetronomeDirective = "#!metronome ";

// The tempo scroll bar's range and its position when nothing else sets it.
inline constexpr int kTempoMin = 1;
inline constexpr int kTempoMax = 100;
inline constexpr int kTempoDefault = 50;

// The scroll bar keeps its position within 1 to 100.
int ClampTempo(long long tempo);

// The tick interval in milliseconds, 10 x tempo + 250: a larger tempo
// number ticks slower (1 gives 260, 50 gives 750, 100 gives 1250).
int MetronomeIntervalMs(int tempo);

// Starting the metronome: every "#!metronome " directive now holds `tempo`,
// or one is appended; the directives' order is reversed as by every rewrite.
std::string HeaderWithTempo(std::string_view header, int tempo);

// SetTempo's reading of a header: the tempo from its "#!metronome "
// directives, within 1 to 100; nothing when it has none, so that the tempo of
// the song shown before carries over. A value that is not a plain decimal
// integer (a sign and digits, nothing after them, not even a blank) is passed
// over. With several directives each sets the tempo in turn, in the order of
// the split, so the one first in the line wins.
std::optional<int> TempoFromHeader(std::string_view header);

}  // namespace varelkon
