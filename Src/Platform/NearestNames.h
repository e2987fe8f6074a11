// The names a user most likely meant by a name that matches none: the
// "did you mean" hints of unknown ids and unknown settings.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace lw {

struct TNameCandidate {
  std::string name;                    // what is suggested
  std::vector<std::string> spellings;  // the texts it is known by (its name, a caption, a display name)
};

// The names of the candidates nearest to typed, nearest first (ties in the
// candidates' order), at most most of them; none when nothing is near.
// Case, blanks and punctuation do not count. Near are, from nearest: the
// same text, a text a few typing slips away, a text holding the other,
// and texts that share a word (camel-case parts count as words; a word
// that most candidates share, such as "action", does not).
std::vector<std::string> NearestNames(const std::string& typed, const std::vector<TNameCandidate>& candidates,
                                      size_t most);

}  // namespace lw
