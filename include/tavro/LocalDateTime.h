// A local date and time of day, as the report's heading shows it.
#pragma once

namespace tavro {

struct LocalDateTime {
  int year = 0;
  int month = 0;  // 1..12
  int day = 0;
  int hour = 0;
  int minute = 0;
  int second = 0;
};

}  // namespace tavro
