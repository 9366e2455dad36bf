// A scratch folder as the current directory for one test, and small file helpers.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

// Each test gets its own folder, so relative names in Put and Get cannot collide between tests.
class ScratchDir : public ::testing::Test {
 protected:
  void SetUp() override {
    // Saved before the assertion, because TearDown runs even when SetUp fails.
    old_ = std::filesystem::current_path();
    std::string templ = (std::filesystem::temp_directory_path() / "rtl-XXXXXX").string();
    // mkdtemp replaces the X characters in place and therefore needs the writable buffer.
    ASSERT_NE(::mkdtemp(templ.data()), nullptr);
    dir_ = templ;
    std::filesystem::current_path(dir_);
  }
  void TearDown() override {
    // Leaves the folder before it is removed; the error code keeps a failed removal from throwing.
    std::filesystem::current_path(old_);
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  static void Put(const std::string& name, const std::string& bytes) {
    std::ofstream(name, std::ios::binary) << bytes;
  }
  static std::string Get(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  std::filesystem::path old_, dir_;
};
