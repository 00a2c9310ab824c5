#pragma once
// A GoogleTest fixture that runs its test under a comma-decimal locale
// (de_DE.UTF-8), built with localedef into a temporary folder since a minimal
// system has no generated locales. What the program writes must not change.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace qd::test {

class CommaLocale : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(std::system("command -v localedef >/dev/null 2>&1"), 0)
        << "localedef is missing: install the Debian package 'locales' (tools/install-deps.sh); "
           "this test cannot check the comma-decimal locale without it";
    std::string pattern = (std::filesystem::temp_directory_path() / "qd_locale_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr) << "cannot create a temporary folder";
    dir_ = pattern;
    const std::string command =
        "localedef -i de_DE -f UTF-8 '" + (dir_ / "de_DE.UTF-8").string() + "' >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_EQ(setenv("LOCPATH", dir_.c_str(), 1), 0);
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr)
        << "could not load the de_DE.UTF-8 locale built by localedef (status " << status << ")";
    ASSERT_STREQ(std::localeconv()->decimal_point, ",") << "the locale does not use a decimal comma";
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%.1f", 0.5);
    ASSERT_STREQ(buffer, "0,5") << "printf does not follow the comma locale";
  }

  void TearDown() override {
    std::setlocale(LC_ALL, "C");
    unsetenv("LOCPATH");
    if (!dir_.empty()) {
      std::error_code ignored;
      std::filesystem::remove_all(dir_, ignored);
    }
  }

  std::filesystem::path dir_;
};

}  // namespace qd::test
