/*
 * Joins base and logo path as they are, so base must end in "/".
 */
#include "core/site/ForumAddresses.h"

namespace pianta {

ForumAddresses builtInForum() {
    return {std::string(kBuiltInForumHomeUrl), std::string(kBuiltInLogoUrl)};
}

ForumAddresses forumAt(const std::string& base) {
    return {base, base + std::string(kLogoPath)};
}

} // namespace pianta
