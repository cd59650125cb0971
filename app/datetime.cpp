// Local date and time.
#include <cstring>

#include "app/directsystem.h"
#include "platform/os/system.h"

namespace {

// Sunday first; each name is one kanji (two bytes in Shift_JIS).
constexpr const char* kWeekdayNames[] = {"日", "月", "火", "水", "木", "金", "土"};

}  // namespace

void DirectSystem::GetDate(int32_t* year, int32_t* month, int32_t* day, char* weekday) {
  os::LocalTime now = os::GetLocalTime();
  *year = now.year;
  *month = now.month;
  *day = now.day;
  const char* name = kWeekdayNames[now.weekday % 7];
  std::memcpy(weekday, name, std::strlen(name) + 1);
}

void DirectSystem::GetTime(int32_t* hour, int32_t* minute, int32_t* second) {
  os::LocalTime now = os::GetLocalTime();
  *hour = now.hour;
  *minute = now.minute;
  *second = now.second;
}
