// Virtual-key codes that the game tests in LastKey and polls with
// DirectSystem::PollKey, by their usual names.
#pragma once
#include <cstdint>

#include "platform/os/keys.h"

inline constexpr int32_t VK_RETURN = os::vk::Return;
inline constexpr int32_t VK_ESCAPE = os::vk::Escape;
inline constexpr int32_t VK_SPACE = os::vk::Space;
inline constexpr int32_t VK_LEFT = os::vk::Left;
inline constexpr int32_t VK_UP = os::vk::Up;
inline constexpr int32_t VK_RIGHT = os::vk::Right;
inline constexpr int32_t VK_DOWN = os::vk::Down;
inline constexpr int32_t VK_NUMPAD2 = os::vk::Numpad0 + 2;
inline constexpr int32_t VK_NUMPAD4 = os::vk::Numpad0 + 4;
inline constexpr int32_t VK_NUMPAD6 = os::vk::Numpad0 + 6;
inline constexpr int32_t VK_NUMPAD8 = os::vk::Numpad0 + 8;
