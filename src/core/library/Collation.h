// Russian alphabetical order of names, whatever the user's locale is.
#pragma once

#include <memory>
#include <string>
#include <string_view>

struct UCollator;

namespace varelkon {

class RussianCollation {
 public:
  RussianCollation();
  ~RussianCollation();
  RussianCollation(const RussianCollation&) = delete;
  RussianCollation& operator=(const RussianCollation&) = delete;

  // A byte key whose plain byte order is the alphabetical order of the
  // Windows-1251 text: letter case decides only between otherwise equal texts.
  std::string SortKey(std::string_view cp1251) const;

  // <0, 0 or >0 as for strcmp.
  int Compare(std::string_view a, std::string_view b) const;

  static const RussianCollation& Instance();

 private:
  UCollator* collator_;
};

}  // namespace varelkon
