#pragma once
// The version data the application object is given at start-up. Only the
// short version text is shown (the About window's version line).

namespace qd {

struct VersionData {
  int major;
  int minor;
  int bug;
  int stage;       // release stage of the version record; 0 for a final release
  int nonRelease;  // build number within the stage
  const char* shortVersion;
  const char* longVersion;
};

inline constexpr VersionData kVersion{3, 7, 0, 0, 3, "3.7.0", "Quendalor 3.7.0"};

}  // namespace qd
