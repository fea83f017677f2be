#pragma once
// Files dropped from a file manager arrive as a text/uri-list: one URI a
// line, "file:///home/ann/My%20packs.csv". This turns such a list into the
// paths it names (as the file system spells them: the bytes the URIs encode).

#include <string>
#include <vector>

// Lines end in CR LF or LF; empty lines and comments ('#') are skipped. A
// "file:" URI gives its path, percent-decoded, with an empty or "localhost"
// host; a line that is a plain absolute path is taken as it is; anything
// else (another scheme, another host) is left out.
std::vector<std::string> ParseUriList(const std::string& text);
