// The song text as the editor holds it: loading a file into the text area, and
// what must be told to the user before it is saved in Windows-1251.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace varelkon {

// Every bare CR and every bare LF becomes "\r\n"; CR LF stays. The text ends
// with a line end exactly when the file did.
std::string LoadEditorText(std::string_view fileText);

// The characters of a UTF-8 text that Windows-1251 cannot hold, each once, in
// the order they first appear, as UTF-8. Bytes that are not valid UTF-8 are
// listed as one U+FFFD replacement character, as they cannot be saved either.
std::vector<std::string> CharactersOutsideCp1251(std::string_view utf8);

}  // namespace varelkon
