#pragma once
// The text of a Windows profile (INI) file as GetPrivateProfileString and WritePrivateProfileString
// see it, on the file's bytes: no file access here (ProfileFile.h reads and writes files).
//
// The bytes are GBK (read as GB18030, its superset), or UTF-8 when they start with a UTF-8 BOM or when
// the caller says that a file without BOM is UTF-8 (see profileEncodingOf). Names and values passed in
// and returned are UTF-8. Format:
//   - "[name]" starts a section; blanks around the line and around the name are ignored, and so is
//     anything after the last "]". A line starting with ";" is a comment.
//   - "key=value" inside a section is a key; blanks around the key and the value are ignored, and a
//     value enclosed in a matching pair of double or single quotes loses them when read. A line
//     without "=" is not a key.
//   - Section and key names match without regard to ASCII case; of duplicate sections or keys the
//     first one counts, for reading and for writing.
//   - Line ends are CR LF, LF or a lone CR, mixed freely.

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace pianta {

// The encoding of a file's text. A UTF-8 BOM always means UTF-8; a file without BOM is GBK unless its
// contents show otherwise (profileEncodingOf).
enum class ProfileEncoding { Gbk, Utf8 };

// How a file that is expected to hold the sections knownSections (UTF-8 names) is encoded. UTF-8 when
// it starts with a UTF-8 BOM, or when its bytes are well-formed UTF-8 and the header of at least one
// known section appears in the file in UTF-8 and none in GBK: a file saved by a UTF-8 editor. GBK
// otherwise, as every file without BOM this program has written. A name that is the same bytes in
// both (pure ASCII) tells nothing and is passed over, so a pure ASCII file is GBK: it reads the same
// either way, and new text goes in as into any other GBK file. GBK text is rarely well-formed UTF-8,
// and a GBK file that is holds its known sections in GBK, so it stays GBK. A file that holds known
// sections in both encodings (mixed by an older write) stays GBK, as it was read before.
ProfileEncoding profileEncodingOf(std::string_view fileBytes,
                                  std::span<const std::string_view> knownSections);

// The value of key in section, or defaultValue when the section or the key is missing, or the bytes
// are a UTF-16 file (which this program never writes).
std::string readProfileValue(std::string_view fileBytes, std::string_view section, std::string_view key,
                             std::string_view defaultValue = {});
// The same for a file whose text, when it has no BOM, is in withoutBom.
std::string readProfileValue(std::string_view fileBytes, std::string_view section, std::string_view key,
                             std::string_view defaultValue, ProfileEncoding withoutBom);

// fileBytes with key in section set to value. Only that key's line changes; a missing key is added
// after the last key of its section (or after its header), a missing section at the end of the
// file. Every other byte stays as it was: lines the format does not understand, comments, blank
// lines, line ends, the BOM. New lines take the line end of the file's first line (CR LF in a file
// without one, as Windows writes).
// nullopt when the edit cannot be made without damage: a UTF-16 file, an empty section or key name,
// a key containing "=", or a name or value containing CR, LF or NUL (which would add lines).
std::optional<std::string> withProfileValue(std::string_view fileBytes, std::string_view section,
                                            std::string_view key, std::string_view value);
// The same for a file whose text, when it has no BOM, is in withoutBom; new text goes in that encoding.
std::optional<std::string> withProfileValue(std::string_view fileBytes, std::string_view section,
                                            std::string_view key, std::string_view value,
                                            ProfileEncoding withoutBom);

// Whether the bytes are a UTF-16 file (by its BOM), which this program reads as empty and never rewrites.
bool isUtf16Profile(std::string_view fileBytes);

// What a read gives back once value is written: blanks around it trimmed, a matching pair of quotes
// dropped. nullopt for a value that withProfileValue refuses (one holding CR, LF or NUL).
std::optional<std::string> profileValueAsRead(std::string_view value);

} // namespace pianta
