#include "core/parse/Pattern.h"

#include "core/text/Utf8.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <map>
#include <mutex>
#include <tuple>

namespace pianta {
namespace {

// Match steps allowed from one start position. The costliest list row of a real page takes about
// 1,600 steps; 100,000 leaves a margin of 60 while a page whose lazy gaps backtrack without end (a row
// that can never complete) is cut off within milliseconds. Hitting it ends the search for that page.
constexpr uint32_t kMatchLimit = 100'000;
// Backtracking depth for the interpreter (used only when JIT is unavailable); bounds its frame memory.
constexpr uint32_t kDepthLimit = 10'000;
// Heap the interpreter may use for backtracking frames, in KiB.
constexpr uint32_t kHeapLimitKiB = 64 * 1024;
// JIT stack: starts small, grows up to this size before the search reports a limit.
constexpr std::size_t kJitStackStart = 64 * 1024;
constexpr std::size_t kJitStackMax = 8 * 1024 * 1024;
// Compiled patterns kept by Pattern::cached before the cache starts over.
constexpr std::size_t kPatternCacheSize = 64;

pcre2_code* AsCode(void* code) { return static_cast<pcre2_code*>(code); }

// One JIT stack and match context per thread: matching is re-entrant across threads.
struct ThreadMatchContext {
    pcre2_match_context* context = nullptr;
    pcre2_jit_stack* jitStack = nullptr;

    ThreadMatchContext() {
        context = pcre2_match_context_create(nullptr);
        pcre2_set_match_limit(context, kMatchLimit);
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

pcre2_match_context* MatchContext() {
    thread_local ThreadMatchContext context;
    return context.context;
}

bool IsLimitError(int rc) {
    return rc == PCRE2_ERROR_MATCHLIMIT || rc == PCRE2_ERROR_DEPTHLIMIT || rc == PCRE2_ERROR_HEAPLIMIT ||
           rc == PCRE2_ERROR_JIT_STACKLIMIT || rc == PCRE2_ERROR_NOMEMORY;
}

// Offset just past the character that starts at offset (UTF-8).
std::size_t NextCharacter(const std::string& text, std::size_t offset) {
    ++offset;
    while (offset < text.size() && (static_cast<unsigned char>(text[offset]) & 0xC0) == 0x80) ++offset;
    return offset;
}

} // namespace

std::shared_ptr<const Pattern> Pattern::compile(std::string_view pattern, PatternOptions options) {
    uint32_t flags = PCRE2_UTF;
    if (!options.caseSensitive) flags |= PCRE2_CASELESS;
    if (options.multiline) flags |= PCRE2_MULTILINE;

    // The dot must refuse the line feed and nothing else: pin the newline convention to LF.
    pcre2_compile_context* compileContext = pcre2_compile_context_create(nullptr);
    pcre2_set_newline(compileContext, PCRE2_NEWLINE_LF);
    int error = 0;
    PCRE2_SIZE errorOffset = 0;
    pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(), flags, &error,
                                     &errorOffset, compileContext);
    pcre2_compile_context_free(compileContext);
    if (!code) return nullptr;
    // JIT is a large speed-up on the lazy gaps; when it is not available the interpreter runs instead.
    pcre2_jit_compile(code, PCRE2_JIT_COMPLETE);
    uint32_t groups = 0;
    pcre2_pattern_info(code, PCRE2_INFO_CAPTURECOUNT, &groups);
    return std::shared_ptr<const Pattern>(new Pattern(std::string(pattern), code, static_cast<int>(groups)));
}

std::shared_ptr<const Pattern> Pattern::cached(std::string_view pattern, PatternOptions options) {
    using Key = std::tuple<std::string, bool, bool>;
    static std::mutex mutex;
    static std::map<Key, std::shared_ptr<const Pattern>> cache;
    Key key{std::string(pattern), options.caseSensitive, options.multiline};
    std::lock_guard lock(mutex);
    if (auto found = cache.find(key); found != cache.end()) return found->second;
    auto compiled = compile(pattern, options);
    if (!compiled) return nullptr;
    if (cache.size() >= kPatternCacheSize) cache.clear();
    cache.emplace(std::move(key), compiled);
    return compiled;
}

Pattern::~Pattern() { pcre2_code_free(AsCode(code_)); }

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
    const std::string& text = *result.subject_;

    pcre2_code* code = AsCode(pattern.code());
    pcre2_match_data* data = pcre2_match_data_create_from_pattern(code, nullptr);
    pcre2_match_context* context = MatchContext();
    const auto* subjectPtr = reinterpret_cast<PCRE2_SPTR>(text.data());
    const int pairs = pattern.groupCount() + 1;

    // The subject was validated above; checking it again at every start offset would make the
    // loop quadratic in the page length.
    const uint32_t options = PCRE2_NO_UTF_CHECK;
    std::size_t offset = 0;
    while (offset <= text.size()) {
        const int rc = pcre2_match(code, subjectPtr, text.size(), offset, options, data, context);
        if (rc < 0) {
            result.hitLimit_ = IsLimitError(rc);
            break;
        }
        const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(data);
        // Groups that took no part are PCRE2_UNSET, which span() reads as "".
        result.spans_.insert(result.spans_.end(), ovector, ovector + pairs * 2);
        if (!global) break;
        const std::size_t start = ovector[0];
        const std::size_t end = ovector[1];
        if (end < start) break; // \K can report an end before the start; never loop on it
        // An empty match moves on by one character so that the search always advances.
        offset = end > start ? end : NextCharacter(text, end);
    }
    pcre2_match_data_free(data);
    return result;
}

} // namespace pianta
