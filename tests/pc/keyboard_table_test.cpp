#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "pc/keyboard_table.hpp"
#include "pc/keypad_keys.hpp"
#include "pc/us_layout.hpp"

namespace tivora {
namespace {

std::string name_of(const KeyboardKey& key) { return std::string(key.dom_code); }

TEST(KeyboardTable, NamesEachKeyOnceInEverySystemsTerms) {
  std::set<std::pair<std::uint8_t, bool>> make_codes;
  std::set<std::uint16_t> usages;
  std::set<std::string_view> dom_codes;
  for (const KeyboardKey& key : keyboard_keys) {
    // A key without a make code would give, with Alt or Ctrl, the Break's entry in the queue.
    EXPECT_NE(key.make_code, 0) << name_of(key);
    EXPECT_TRUE(make_codes.insert({key.make_code, key.grey}).second) << "make code again: " << name_of(key);
    EXPECT_NE(key.hid_usage, 0) << name_of(key);
    EXPECT_TRUE(usages.insert(key.hid_usage).second) << "HID usage again: " << name_of(key);
    EXPECT_FALSE(key.dom_code.empty());
    EXPECT_TRUE(dom_codes.insert(key.dom_code).second) << "DOM code again: " << name_of(key);
    EXPECT_EQ(key_with_hid_usage(key.hid_usage), &key) << name_of(key);
    EXPECT_EQ(key_with_dom_code(key.dom_code), &key) << name_of(key);
  }
  for (const HidAlias& alias : hid_aliases) {
    EXPECT_FALSE(usages.contains(alias.usage)) << alias.usage;
    ASSERT_NE(key_with_hid_usage(alias.same_as), nullptr) << alias.usage;
    EXPECT_EQ(key_with_hid_usage(alias.usage), key_with_hid_usage(alias.same_as)) << alias.usage;
  }
  // The places the PC keyboard lacks: the left system key, F13, a name no browser gives.
  EXPECT_EQ(key_with_hid_usage(0xE3), nullptr);
  EXPECT_EQ(key_with_hid_usage(0x68), nullptr);
  EXPECT_EQ(key_with_dom_code("MetaLeft"), nullptr);
  EXPECT_EQ(key_with_dom_code(""), nullptr);
}

TEST(KeyboardTable, TheKeypadsDigitsAreTheCursorKeysWithoutNumLock) {
  int digits = 0;
  for (const KeyboardKey& key : keyboard_keys) {
    if (!follows_num_lock(key)) continue;
    ++digits;
    EXPECT_EQ(key_id(key, true).typed, static_cast<char32_t>(key.us_plain)) << name_of(key);
    const KeyId without = key_id(key, false);
    EXPECT_EQ(without.kind, KeyKind::no_code) << name_of(key);
    EXPECT_FALSE(without.grey) << name_of(key);
    // The grey block has the same key, but for the middle of the keypad.
    if (key.us_plain != '5') {
      const KeyboardKey* twin = nullptr;
      for (const KeyboardKey& other : keyboard_keys) {
        if (other.make_code == key.make_code && other.kind == KeyKind::cursor) twin = &other;
      }
      EXPECT_NE(twin, nullptr) << name_of(key);
    }
  }
  EXPECT_EQ(digits, 11);  // 0..9 and the point
  for (char digit = '0'; digit <= '9'; ++digit) {
    bool found = false;
    for (const KeyboardKey& key : keyboard_keys) {
      if (!key.keypad || key.us_plain != digit) continue;
      found = true;
      EXPECT_EQ(keypad_digit(key.make_code, false), static_cast<unsigned>(digit - '0'));
      EXPECT_EQ(keypad_digit(key.make_code, true), std::nullopt) << "the grey twin has no digit";
    }
    EXPECT_TRUE(found) << digit;
  }
  EXPECT_EQ(keypad_digit(pc_key::enter, false), std::nullopt);
}

TEST(KeyboardTable, TheUsLayoutTypesEveryPrintableAsciiCharacterOnItsKey) {
  for (char32_t c = 0x20; c <= 0x7E; ++c) {
    const std::optional<UsLayoutKey> us = us_layout_key(c);
    ASSERT_TRUE(us.has_value()) << static_cast<int>(c);
    const KeyboardKey* row = nullptr;
    for (const KeyboardKey& key : keyboard_keys) {
      if (!key.keypad && key.grey == false && key.make_code == us->key) row = &key;
    }
    ASSERT_NE(row, nullptr) << static_cast<int>(c);
    EXPECT_EQ(row->kind, KeyKind::character);
    EXPECT_EQ(static_cast<char32_t>(us->shifted ? row->us_shifted : row->us_plain), c);
  }
  EXPECT_EQ(us_layout_key(0x7F), std::nullopt);
  EXPECT_EQ(us_layout_key(U'é'), std::nullopt);
  // The digits of the main block, not the keypad's, and Shift for the shifted half.
  EXPECT_EQ(us_layout_key('7')->key, 0x08);
  EXPECT_FALSE(us_layout_key('7')->shifted);
  EXPECT_EQ(us_layout_key('*')->key, 0x09);
  EXPECT_TRUE(us_layout_key('*')->shifted);
}

}  // namespace
}  // namespace tivora
