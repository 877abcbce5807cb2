#include "sound/Metronome.h"

#include <algorithm>

#include "sound/SongMusic.h"

namespace varelkon {
namespace {

// A sign and at least one digit, nothing else. A number too large for the
// scroll bar only needs to stay too large, so the digits saturate.
std::optional<long long> ParseDecimal(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  constexpr long long kSaturated = 1'000'000'000LL;
  long long value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = std::min(kSaturated, value * 10 + (c - '0'));
  }
  return negative ? -value : value;
}

}  // namespace

int ClampTempo(long long tempo) {
  return static_cast<int>(std::clamp<long long>(tempo, kTempoMin, kTempoMax));
}

int MetronomeIntervalMs(int tempo) { return 10 * tempo + 250; }

std::string HeaderWithTempo(std::string_view header, int tempo) {
  return ReplaceHeaderDirective(header, kMetronomeDirective,
                                std::string(kMetronomeDirective) + std::to_string(tempo));
}

std::optional<int> TempoFromHeader(std::string_view header) {
  std::optional<int> tempo;
  for (const auto& directive : SplitHeaderDirectives(header).directives) {
    if (!directive.starts_with(kMetronomeDirective)) continue;
    if (const auto value =
            ParseDecimal(std::string_view(directive).substr(kMetronomeDirective.size())))
      tempo = ClampTempo(*value);
  }
  return tempo;
}

}  // namespace varelkon
