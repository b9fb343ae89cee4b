// The soil type of a soil row and of the segments below it. The input
// refuses any code but these three, so every method asks the same question
// the same way.
#pragma once

namespace tavro {

constexpr double kSandCode = 1;  // cohesionless: friction angle, earth pressure, blow count
constexpr double kClayCode = 2;  // cohesive: undrained shear strength
constexpr double kSiltCode = 3;  // cohesive, with a frictional part in the USACE method

constexpr bool IsSand(double soilType) { return soilType == kSandCode; }

}  // namespace tavro
