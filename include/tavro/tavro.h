/* The engine's one exported function.
 *
 * ITAVRO(guardA, guardB) runs one complete analysis described by names.dat in
 * the working directory and returns its status:
 *   0 completed, 1 stopped by a check (or wrong second guard),
 *   2 wrong first guard, 3 fatal input error, 4 output file cannot be written,
 *   5 internal error of the engine.
 */
#ifndef TAVRO_TAVRO_H
#define TAVRO_TAVRO_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

__attribute__((visibility("default"))) int32_t ITAVRO(int32_t guardA, int32_t guardB);

#ifdef __cplusplus
}
#endif

#endif
