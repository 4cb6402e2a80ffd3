#pragma once
// The program's regular-expression service: compile one pattern, run it over one subject, answer
// indexed questions about the matches. Matches and groups count from 1.
//
// Callers that loop over matches while other code may run (the list parsers) should take their own
// copy of Matches(): a later Create replaces the service's current match set, never a copy.

#include "parse/Pattern.h"

#include <memory>
#include <string>
#include <string_view>

namespace pianta {

class RegexService {
public:
    // Compiles pattern and runs it over subject. With quoteToken, every "#引号" in the pattern becomes
    // a double quote first. False when the pattern is invalid: then there are no matches.
    bool Create(std::string_view pattern, std::string subject, bool caseSensitive = false, bool multiline = true,
                bool global = true, bool quoteToken = false);

    // The current pattern, or "" when there is none.
    std::string GetPattern() const;
    // The subject with the matches replaced; the replacement understands $1..$99, $&, $`, $' and $$.
    std::string Replace(std::string_view replacement) const;
    int MatchCount() const { return matches_.Count(); }
    std::string MatchText(int i) const { return std::string(matches_.Text(i)); }
    std::string SubMatchText(int i, int j) const { return std::string(matches_.Group(i, j)); }
    // The number of groups of match 1; 0 when there is no match.
    int SubMatchCount() const { return matches_.Count() > 0 ? matches_.GroupCount() : 0; }

    const MatchSet& Matches() const { return matches_; }

private:
    std::shared_ptr<const Pattern> pattern_;
    MatchSet matches_;
    std::string subject_;
};

} // namespace pianta
