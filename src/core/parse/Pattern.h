#pragma once
// A compiled regular expression that follows the site's scraping rules, and the matches it finds.
//
// Rules (those of the engine the site's patterns were written for):
//   - case ignored unless asked for, ^ and $ at line ends, all matches found;
//   - the dot matches any character but the line feed (a carriage return included);
//   - one dot is one character (UTF-8 aware); ranges such as [A-z] go by code value;
//   - matches and groups are counted from 1; a group that took no part gives "".
//
// Every match is bounded. The engine counts its steps: at one start position a search may take
// kStartSteps of them (see Pattern.cpp), and a search over a whole text (findAll, findLast) may take
// kSearchSteps over all its start positions together. A start position that runs out of its steps
// (a decoy whose lazy gaps backtrack without end) gives no match, and the search goes on after it; a
// page that offers a great many start positions, each costing a little, ends the search at the budget
// with the matches found before it. Anchored patterns are tried at one position per call (Matcher);
// their callers bound the sum of those tries themselves (the list parsers do, per page).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pianta {

struct PatternOptions {
    bool caseSensitive = false;
    bool multiline = true;
    // Matches only at the offset a try starts from: each Matcher::find is one start position.
    bool anchored = false;
    // Compiles for the JIT where the system allows it. false keeps to the interpreter, as on a system
    // whose PCRE2 has no JIT or that forbids executable memory.
    bool jit = true;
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
    bool anchored() const { return anchored_; }
    // True when the pattern runs compiled by the JIT, false when the interpreter runs it.
    bool usesJit() const { return jit_; }

  private:
    Pattern(std::string text, void* code, int groups, bool anchored, bool jit)
        : text_(std::move(text)), code_(code), groups_(groups), anchored_(anchored), jit_(jit) {}
    std::string text_;
    void* code_; // pcre2_code_8*
    int groups_;
    bool anchored_;
    bool jit_;
};

// How one try at a text ended.
enum class MatchOutcome {
    Matched,
    NoMatch,
    OutOfSteps, // a step, depth or memory limit was reached: whether it would match is not known
};

// One pattern's match state, reused from one try to the next; each try replaces the groups of the
// last. Tries at long texts cost nothing more than at short ones: the text is neither copied nor
// checked again. Any thread, one Matcher per thread.
class Matcher {
  public:
    explicit Matcher(const Pattern& pattern);
    ~Matcher();
    Matcher(const Matcher&) = delete;
    Matcher& operator=(const Matcher&) = delete;

    // Looks for a match in subject, which must be well-formed UTF-8, from offset on (at offset alone
    // for an anchored pattern). At each start position the engine may take stepLimit steps, never more
    // than startStepLimit(). The subject must outlive the reads of the groups.
    MatchOutcome find(std::string_view subject, std::size_t offset, std::uint32_t stepLimit);

    // Group j of the last match (0 the whole match); "" when it took no part or nothing matched.
    std::string_view group(int j) const;
    // Byte offsets of the last match in its subject; {0, 0} when nothing matched.
    std::pair<std::size_t, std::size_t> bounds() const;

    // The steps a single start position may take at most (the per-start match limit).
    static std::uint32_t startStepLimit();

  private:
    const Pattern& pattern_;
    void* data_; // pcre2_match_data_8*
    std::string_view subject_;
    bool matched_ = false;
};

// The matches of one pattern over one subject. It owns a copy of the subject, so it stays valid
// whatever else happens to the text or to other searches meanwhile.
class MatchSet {
  public:
    MatchSet() = default;

    int count() const { return static_cast<int>(spans_.size() / stride()); }
    int groupCount() const { return groups_; }
    // True when a limit cut the search short or a start position ran out of steps: a match may be missing.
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

// The last of the matches findAll would find, read without copying the subject (unless it is not
// well-formed UTF-8, when a repaired copy is searched).
struct LastMatch {
    bool found = false;
    bool hitLimit = false;           // a limit cut the search or a try short: a later match may be missing
    std::vector<std::string> groups; // groups 1..groupCount() of the last match; "" where unset
};
LastMatch findLast(const Pattern& pattern, std::string_view subject);

} // namespace pianta
