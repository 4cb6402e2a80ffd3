#pragma once
// The two built-in cloud-play services. A magnet link appended to either prefix gives the address of
// a page that streams the release. Users whose service moves enter their own prefix ("自定义").

#include <string_view>

namespace pianta {

// "云播网": lets the viewer choose the picture quality.
inline constexpr std::string_view kCloudPlayEndpointA = "https://yunbo.example.com/playm3u8/?url=";
// "萌人物": without a choice of picture quality.
inline constexpr std::string_view kCloudPlayEndpointB = "https://mengrenwu.example.com/playm3u8/?url=";

} // namespace pianta
