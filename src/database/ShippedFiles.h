#pragma once

#include <cstdint>

// Files numbered below 80 are the system's own: the standard quota libraries
// (1 to 4, and 10, the second budget library), the standards and the sample
// files shipped with the program. They are never exported with a project,
// never overwritten by an import, and never deleted, renamed or edited by a
// user. Every command that would change a file asks this one check.
namespace ShippedFiles {

constexpr std::int32_t kFirstUserFID = 80;

// True for a file the system ships (FID below 80): FID 10 is, FID 80 is not.
constexpr bool IsShipped(std::int32_t lngFID) { return lngFID < kFirstUserFID; }

}  // namespace ShippedFiles
