#include "core/parse/Pattern.h"

#include "core/text/Utf8.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <algorithm>
#include <functional>
#include <map>
#include <mutex>
#include <tuple>

#ifdef _WIN32
#include <windows.h>
#endif

namespace pianta {
namespace {

// Match steps allowed from one start position. The costliest list row of a real page takes about
// 1,600 steps; 100,000 leaves a margin of 60 while a row that can never complete is cut off within
// milliseconds.
constexpr uint32_t kStartSteps = 100'000;
// Steps one search over a whole text (findAll, findLast) may take over all its start positions,
// counted as the engine reports each pattern item it tries. Reading the page count of a list page at
// the body cap (32 MiB) takes about 5 million; 16 million end the costliest search of any page in about
// a third of a second with or without JIT, where a page offering a great many start positions, each
// costing a little under the per-start limit, would otherwise take minutes.
constexpr std::uint64_t kSearchSteps = 16'000'000;
// Backtracking depth for the interpreter (used only when JIT is unavailable); bounds its frame memory.
constexpr uint32_t kDepthLimit = 10'000;
// Heap the interpreter may use for backtracking frames, in KiB.
constexpr uint32_t kHeapLimitKiB = 64 * 1024;
// JIT stack: starts small, grows up to this size before the search reports a limit.
constexpr std::size_t kJitStackStart = 64 * 1024;
constexpr std::size_t kJitStackMax = 8 * 1024 * 1024;
// Compiled patterns kept by Pattern::cached before the cache starts over.
constexpr std::size_t kPatternCacheSize = 64;

pcre2_code* AsCode(void* code) {
    return static_cast<pcre2_code*>(code);
}
pcre2_match_data* AsData(void* data) {
    return static_cast<pcre2_match_data*>(data);
}

// One JIT stack and match context per thread: matching is re-entrant across threads.
struct ThreadMatchContext {
    pcre2_match_context* context = nullptr;
    pcre2_jit_stack* jitStack = nullptr;

    ThreadMatchContext() {
        context = pcre2_match_context_create(nullptr);
        pcre2_set_match_limit(context, kStartSteps);
        pcre2_set_depth_limit(context, kDepthLimit);
        pcre2_set_heap_limit(context, kHeapLimitKiB);
        jitStack = pcre2_jit_stack_create(kJitStackStart, kJitStackMax, nullptr);
        if (jitStack) pcre2_jit_stack_assign(context, nullptr, jitStack);
    }
    ~ThreadMatchContext() {
        pcre2_jit_stack_free(jitStack);
        pcre2_match_context_free(context);
    }
};

#ifdef _WIN32
// MinGW emulates thread-local storage and may free a thread-local object's memory before its destructor
// runs when the thread ends, so a thread's context is held by pointer and freed by a fiber-local slot's
// callback, which gets the pointer itself. Should no slot be left, a context lives until the program
// ends.
void WINAPI FreeMatchContext(void* context) {
    delete static_cast<ThreadMatchContext*>(context);
}

pcre2_match_context* MatchContext() {
    static const DWORD slot = FlsAlloc(&FreeMatchContext);
    thread_local ThreadMatchContext* context = nullptr;
    if (!context) {
        context = new ThreadMatchContext;
        if (slot != FLS_OUT_OF_INDEXES) FlsSetValue(slot, context);
    }
    return context->context;
}
#else
pcre2_match_context* MatchContext() {
    thread_local ThreadMatchContext context;
    return context.context;
}
#endif

bool IsLimitError(int rc) {
    return rc == PCRE2_ERROR_MATCHLIMIT || rc == PCRE2_ERROR_DEPTHLIMIT || rc == PCRE2_ERROR_HEAPLIMIT ||
           rc == PCRE2_ERROR_JIT_STACKLIMIT || rc == PCRE2_ERROR_NOMEMORY || rc == PCRE2_ERROR_CALLOUT;
}

// Offset just past the character that starts at offset (UTF-8).
std::size_t NextCharacter(std::string_view text, std::size_t offset) {
    ++offset;
    while (offset < text.size() && (static_cast<unsigned char>(text[offset]) & 0xC0) == 0x80)
        ++offset;
    return offset;
}

// The steps of one whole-text search, reported by the engine item by item (automatic callouts). The
// count ends the search with PCRE2_ERROR_CALLOUT once it passes its limit.
struct SearchSteps {
    std::uint64_t taken = 0;
    std::uint64_t limit = kSearchSteps;
    std::size_t lastStart = 0; // where the engine's latest try began
};

int CountStep(pcre2_callout_block* block, void* data) {
    auto* steps = static_cast<SearchSteps*>(data);
    steps->lastStart = block->start_match;
    return ++steps->taken > steps->limit ? PCRE2_ERROR_CALLOUT : 0;
}

// A limit of one start position, as against the whole search's budget or the memory running out.
bool IsStartLimit(int rc) {
    return rc == PCRE2_ERROR_MATCHLIMIT || rc == PCRE2_ERROR_DEPTHLIMIT || rc == PCRE2_ERROR_HEAPLIMIT ||
           rc == PCRE2_ERROR_JIT_STACKLIMIT;
}

// Runs an unanchored pattern over text (well-formed UTF-8) from left to right, calling onMatch with
// the ovector of each match until it returns false. Returns true when the search ended at a limit.
bool SearchAll(const Pattern& pattern, std::string_view text, bool global,
               const std::function<bool(const PCRE2_SIZE*)>& onMatch) {
    pcre2_code* code = AsCode(pattern.code());
    pcre2_match_data* data = pcre2_match_data_create_from_pattern(code, nullptr);
    pcre2_match_context* context = MatchContext();
    SearchSteps steps;
    pcre2_set_match_limit(context, kStartSteps);
    pcre2_set_callout(context, CountStep, &steps);
    const auto* subject = reinterpret_cast<PCRE2_SPTR>(text.data());
    // The subject was validated by the caller; checking it again at every start offset would make the
    // loop quadratic in the page length.
    const uint32_t options = PCRE2_NO_UTF_CHECK;
    bool hitLimit = false;
    std::size_t offset = 0;
    while (offset <= text.size()) {
        // An anchored pattern reports no callouts (it is compiled without them): each try is charged
        // the per-start limit instead.
        if (pattern.anchored() && (steps.taken += kStartSteps) > steps.limit) {
            hitLimit = true;
            break;
        }
        steps.lastStart = offset;
        const int rc = pcre2_match(code, subject, text.size(), offset, options, data, context);
        // One start position that runs out of steps (a decoy opening with no end in reach, say) does
        // not hide the matches after it: the search goes on from the next character, within its
        // budget.
        if (rc < 0 && IsStartLimit(rc) && !pattern.anchored() && steps.lastStart < text.size()) {
            hitLimit = true;
            offset = NextCharacter(text, steps.lastStart);
            continue;
        }
        if (rc < 0) {
            hitLimit = hitLimit || IsLimitError(rc);
            break;
        }
        const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(data);
        if (!onMatch(ovector) || !global) break;
        const std::size_t start = ovector[0];
        const std::size_t end = ovector[1];
        if (end < start) break; // \K can report an end before the start; never loop on it
        // An empty match moves on by one character so that the search always advances.
        offset = end > start ? end : NextCharacter(text, end);
    }
    pcre2_set_callout(context, nullptr, nullptr);
    pcre2_match_data_free(data);
    return hitLimit;
}

} // namespace

std::shared_ptr<const Pattern> Pattern::compile(std::string_view pattern, PatternOptions options) {
    uint32_t flags = PCRE2_UTF;
    if (!options.caseSensitive) flags |= PCRE2_CASELESS;
    if (options.multiline) flags |= PCRE2_MULTILINE;
    // An anchored pattern is tried one position at a time, bounded by the match limit of each try; an
    // unanchored one searches a whole text, so the engine reports each item it tries and the search
    // counts them (SearchSteps).
    flags |= options.anchored ? PCRE2_ANCHORED : PCRE2_AUTO_CALLOUT;

    // The dot must refuse the line feed and nothing else: pin the newline convention to LF.
    pcre2_compile_context* compileContext = pcre2_compile_context_create(nullptr);
    pcre2_set_newline(compileContext, PCRE2_NEWLINE_LF);
    int error = 0;
    PCRE2_SIZE errorOffset = 0;
    pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(), flags,
                                     &error, &errorOffset, compileContext);
    pcre2_compile_context_free(compileContext);
    if (!code) return nullptr;
    // JIT is a large speed-up on the lazy gaps; when it is not available the interpreter runs instead.
    const bool jit = options.jit && pcre2_jit_compile(code, PCRE2_JIT_COMPLETE) == 0;
    uint32_t groups = 0;
    pcre2_pattern_info(code, PCRE2_INFO_CAPTURECOUNT, &groups);
    return std::shared_ptr<const Pattern>(
        new Pattern(std::string(pattern), code, static_cast<int>(groups), options.anchored, jit));
}

std::shared_ptr<const Pattern> Pattern::cached(std::string_view pattern, PatternOptions options) {
    using Key = std::tuple<std::string, bool, bool, bool, bool>;
    static std::mutex mutex;
    static std::map<Key, std::shared_ptr<const Pattern>> cache;
    Key key{std::string(pattern), options.caseSensitive, options.multiline, options.anchored, options.jit};
    std::lock_guard lock(mutex);
    if (auto found = cache.find(key); found != cache.end()) return found->second;
    auto compiled = compile(pattern, options);
    if (!compiled) return nullptr;
    if (cache.size() >= kPatternCacheSize) cache.clear();
    cache.emplace(std::move(key), compiled);
    return compiled;
}

Pattern::~Pattern() {
    pcre2_code_free(AsCode(code_));
}

Matcher::Matcher(const Pattern& pattern)
    : pattern_(pattern), data_(pcre2_match_data_create_from_pattern(AsCode(pattern.code()), nullptr)) {}

Matcher::~Matcher() {
    pcre2_match_data_free(AsData(data_));
}

std::uint32_t Matcher::startStepLimit() {
    return kStartSteps;
}

MatchOutcome Matcher::find(std::string_view subject, std::size_t offset, std::uint32_t stepLimit) {
    subject_ = subject;
    matched_ = false;
    if (!data_ || offset > subject.size()) return MatchOutcome::NoMatch;
    pcre2_match_context* context = MatchContext();
    pcre2_set_match_limit(context, std::min(stepLimit, kStartSteps));
    const int rc = pcre2_match(AsCode(pattern_.code()), reinterpret_cast<PCRE2_SPTR>(subject.data()),
                               subject.size(), offset, PCRE2_NO_UTF_CHECK, AsData(data_), context);
    pcre2_set_match_limit(context, kStartSteps);
    if (rc >= 0) {
        matched_ = true;
        return MatchOutcome::Matched;
    }
    return IsLimitError(rc) ? MatchOutcome::OutOfSteps : MatchOutcome::NoMatch;
}

std::string_view Matcher::group(int j) const {
    if (!matched_ || j < 0 || j > pattern_.groupCount()) return {};
    const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(AsData(data_));
    const std::size_t start = ovector[2 * j];
    const std::size_t end = ovector[2 * j + 1];
    if (start == PCRE2_UNSET || end < start || end > subject_.size()) return {};
    return subject_.substr(start, end - start);
}

std::pair<std::size_t, std::size_t> Matcher::bounds() const {
    if (!matched_) return {0, 0};
    const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(AsData(data_));
    return {ovector[0], ovector[1]};
}

std::pair<std::size_t, std::size_t> MatchSet::bounds(int i) const {
    if (i < 1 || i > count()) return {0, 0};
    const std::size_t base = static_cast<std::size_t>(i - 1) * stride();
    return {spans_[base], spans_[base + 1]};
}

const std::string& MatchSet::subject() const {
    static const std::string empty;
    return subject_ ? *subject_ : empty;
}

std::string_view MatchSet::span(int i, int group) const {
    if (i < 1 || i > count() || group < 0 || group > groups_) return {};
    const std::size_t base = static_cast<std::size_t>(i - 1) * stride() + static_cast<std::size_t>(group) * 2;
    const std::size_t start = spans_[base];
    const std::size_t end = spans_[base + 1];
    if (start == PCRE2_UNSET || end < start) return {};
    return std::string_view(*subject_).substr(start, end - start);
}

MatchSet findAll(const Pattern& pattern, std::string subject, bool global) {
    MatchSet result;
    if (!isValidUtf8(subject)) subject = repairUtf8(subject);
    result.subject_ = std::make_shared<const std::string>(std::move(subject));
    result.groups_ = pattern.groupCount();
    const int pairs = pattern.groupCount() + 1;
    result.hitLimit_ = SearchAll(pattern, *result.subject_, global, [&](const PCRE2_SIZE* ovector) {
        // Groups that took no part are PCRE2_UNSET, which span() reads as "".
        result.spans_.insert(result.spans_.end(), ovector, ovector + pairs * 2);
        return true;
    });
    return result;
}

LastMatch findLast(const Pattern& pattern, std::string_view subject) {
    std::string repaired;
    if (!isValidUtf8(subject)) {
        repaired = repairUtf8(subject);
        subject = repaired;
    }
    LastMatch last;
    const auto pairs = static_cast<std::size_t>(pattern.groupCount() + 1);
    std::vector<std::size_t> spans; // of the last match so far
    last.hitLimit = SearchAll(pattern, subject, true, [&](const PCRE2_SIZE* ovector) {
        spans.assign(ovector, ovector + pairs * 2);
        return true;
    });
    last.found = !spans.empty();
    last.groups.assign(pairs - 1, std::string());
    for (std::size_t j = 1; last.found && j < pairs; ++j) {
        const std::size_t start = spans[2 * j];
        const std::size_t end = spans[2 * j + 1];
        if (start != PCRE2_UNSET && end >= start)
            last.groups[j - 1].assign(subject.substr(start, end - start));
    }
    return last;
}

} // namespace pianta
