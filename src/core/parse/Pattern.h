#pragma once
// A compiled regular expression that follows the site's scraping rules, and the matches it finds.
//
// Rules (those of the engine the site's patterns were written for):
//   - case ignored unless asked for, ^ and $ at line ends, all matches found;
//   - the dot matches any character but the line feed (a carriage return included);
//   - one dot is one character (UTF-8 aware); ranges such as [A-z] go by code value;
//   - matches and groups are counted from 1; a group that took no part gives "".
// Every match is bounded (see the limits in Pattern.cpp): a page that drives the lazy gaps into
// runaway backtracking ends the search with the matches found before it.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pianta {

struct PatternOptions {
    bool caseSensitive = false;
    bool multiline = true;
};

class Pattern {
public:
    // Compiles pattern; returns null when the pattern is invalid.
    static std::shared_ptr<const Pattern> compile(std::string_view pattern, PatternOptions options = {});
    // Compiled patterns are kept in a small process-wide cache, keyed by text and options.
    static std::shared_ptr<const Pattern> cached(std::string_view pattern, PatternOptions options = {});

    ~Pattern();
    Pattern(const Pattern&) = delete;
    Pattern& operator=(const Pattern&) = delete;

    const std::string& text() const { return text_; }
    int groupCount() const { return groups_; }
    void* code() const { return code_; }

private:
    Pattern(std::string text, void* code, int groups) : text_(std::move(text)), code_(code), groups_(groups) {}
    std::string text_;
    void* code_; // pcre2_code_8*
    int groups_;
};

// The matches of one pattern over one subject. It owns a copy of the subject, so it stays valid
// whatever else happens to the text or to other searches meanwhile.
class MatchSet {
public:
    MatchSet() = default;

    int count() const { return static_cast<int>(spans_.size() / stride()); }
    int groupCount() const { return groups_; }
    // True when the search stopped at a match limit; the matches before it are kept.
    bool hitLimit() const { return hitLimit_; }

    // i counts from 1. Out-of-range reads give "".
    std::string_view text(int i) const { return span(i, 0); }
    // i and j count from 1; a group that took no part gives "".
    std::string_view group(int i, int j) const { return j >= 1 ? span(i, j) : std::string_view{}; }
    // Byte offsets of match i in the subject (from 1); {0, 0} when out of range.
    std::pair<std::size_t, std::size_t> bounds(int i) const;

    const std::string& subject() const;

private:
    friend MatchSet findAll(const Pattern&, std::string, bool);
    std::size_t stride() const { return static_cast<std::size_t>(groups_ + 1) * 2; }
    std::string_view span(int i, int group) const;

    std::shared_ptr<const std::string> subject_;
    int groups_ = 0;
    bool hitLimit_ = false;
    std::vector<std::size_t> spans_; // per match: start/end of the whole match, then of each group
};

// Runs pattern over subject. With global false only the first match is kept.
// Invalid UTF-8 in subject is replaced by U+FFFD before matching.
MatchSet findAll(const Pattern& pattern, std::string subject, bool global = true);

} // namespace pianta
