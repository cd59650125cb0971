// Local date and time.
#include <cstring>

#include "app/directsystem.h"
#include "platform/os/system.h"

namespace {

// Sunday first; each name is one two-byte kanji and its NUL.
const char kWeekdayNames[7][3] = {"日", "月", "火", "水", "木", "金", "土"};

}  // namespace

void DirectSystem::GetDate(int32_t* year, int32_t* month, int32_t* day, char* weekday) {
  os::LocalTime now = os::GetLocalTime();
  *year = now.year;
  *month = now.month;
  *day = now.day;
  std::memcpy(weekday, kWeekdayNames[now.weekday % 7], sizeof kWeekdayNames[0]);
}

void DirectSystem::GetTime(int32_t* hour, int32_t* minute, int32_t* second) {
  os::LocalTime now = os::GetLocalTime();
  *hour = now.hour;
  *minute = now.minute;
  *second = now.second;
}
