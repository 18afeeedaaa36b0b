// The files that check and fix take: a FILE as it is given, and a folder
// for the system files in it and in the folders below it.
#pragma once
#include <string>
#include <vector>

namespace nQVIni {

// `words` with each folder among them replaced by the files under it whose
// names are the system file's with anything between its stem and its
// extension (pxiesys*.ini), in any case: in the order of their paths'
// bytes, so that a run gives the same order on every system. A symlink to
// a folder found within is not followed (it may lead back up); the files
// found are regular ones. False, with `problem` said, when a folder cannot
// be read or holds no such file. `morePatterns`, by position of the word,
// gives a folder further names to take (a qvini.ini's files), matched in
// any case too.
bool filesOf(const std::vector<std::string>& words, std::vector<std::string>& files,
             std::string& problem, const std::vector<std::vector<std::string>>& morePatterns = {});

}  // namespace nQVIni
