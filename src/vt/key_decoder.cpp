#include "vt/key_decoder.hpp"

#include <algorithm>

#include "pc/utf8_decode.hpp"
#include "vt/csi_parameters.hpp"
#include "vt/legacy_keys.hpp"

namespace tivora {
namespace {

constexpr unsigned char escape_byte = 0x1B;
constexpr std::size_t introducer_length = 2;  // "ESC [" or "ESC O"

// The byte classes of a control sequence.
bool is_parameter(unsigned char c) { return c >= 0x30 && c <= 0x3F; }
bool is_intermediate(unsigned char c) { return c >= 0x20 && c <= 0x2F; }
bool is_final(unsigned char c) { return c >= 0x40 && c <= 0x7E; }
bool is_control(unsigned char c) { return c < 0x20 || c == 0x7F; }

unsigned char byte_at(std::string_view bytes, std::size_t i) { return static_cast<unsigned char>(bytes[i]); }

// rxvt ends "CSI digits" with $ for Shift, although $ is otherwise an intermediate byte.
bool is_rxvt_final(std::string_view parameters, unsigned char c) {
  return c == '$' && !parameters.empty() &&
         std::all_of(parameters.begin(), parameters.end(), [](char p) { return p >= '0' && p <= '9'; });
}

// The second bytes of "ESC ]" (OSC), "ESC P" (DCS), "ESC _" (APC), "ESC ^" (PM) and "ESC X" (SOS).
bool is_string_introducer(unsigned char c) {
  return c == ']' || c == 'P' || c == '_' || c == '^' || c == 'X';
}

constexpr unsigned char bell_byte = 0x07;
// ST as the UTF-8 bytes of U+009C.
constexpr unsigned char st_lead = 0xC2;
constexpr unsigned char st_trail = 0x9C;

// C1 code points U+0080..U+009F: a control byte with bit 7 set, which is how xterm can send Alt.
constexpr char32_t first_c1 = 0x80;
constexpr char32_t last_c1 = 0x9F;

}  // namespace

void KeyDecoder::feed(std::string_view bytes) {
  held_.append(bytes);
  const std::string_view all = held_;
  std::size_t position = 0;
  while (position < all.size()) {
    const std::string_view rest = all.substr(position);
    if (skipping_) {
      position += skip_sequence(rest);
      continue;
    }
    if (in_string_) {
      position += skip_string(rest);
      if (in_string_) break;  // all taken, or the bytes that may be ST wait for the next
      continue;
    }
    const std::size_t used = decode(rest, 0);
    if (used == 0) break;  // incomplete: held until more bytes come or the wait expires
    position += used;
  }
  consumed_ += position;
  held_.erase(0, position);
  if (held_.size() > max_sequence_length) {  // too long to hold: drop the rest as it comes
    consumed_ += held_.size();
    held_.clear();
    skipping_ = true;
  }
}

std::optional<DecodedInput> KeyDecoder::next() {
  if (items_.empty()) return std::nullopt;
  DecodedInput item = items_.front();
  items_.pop_front();
  return item;
}

void KeyDecoder::expire_partial() {
  skipping_ = false;
  in_string_ = false;
  if (held_ == "\x1b") {
    emit(control_byte_key(escape_byte), 0);
  } else if (held_ == "\x1b\x1b") {
    emit(control_byte_key(escape_byte), modifier::alt);
  } else if (held_.size() == 2 && held_[0] == '\x1b' &&
             (held_[1] == '[' || held_[1] == 'O' || is_string_introducer(byte_at(held_, 1)))) {
    emit(character_key(byte_at(held_, 1)), modifier::alt);
  }
  consumed_ += held_.size();
  held_.clear();
}

void KeyDecoder::discard_pending() {
  consumed_ += held_.size();
  held_.clear();
  skipping_ = false;
  in_string_ = false;
  items_.clear();
}

// Decodes one item at the front of `bytes` (not empty), with Alt when an ESC came before it.
// Returns the bytes it took or dropped, or 0 when they are an incomplete item.
std::size_t KeyDecoder::decode(std::string_view bytes, std::uint8_t alt) {
  const unsigned char first = byte_at(bytes, 0);
  if (first == escape_byte && alt == 0) return decode_escape(bytes);
  if (is_control(first)) {
    emit(control_byte_key(first), alt);
    return 1;
  }
  if (first < 0x80) {
    emit(character_key(first), alt);
    return 1;
  }
  return decode_text(bytes, alt);
}

std::size_t KeyDecoder::decode_escape(std::string_view bytes) {
  if (bytes.size() < 2) return 0;
  const unsigned char second = byte_at(bytes, 1);
  if (second == '[') return decode_csi(bytes, 0);
  if (second == 'O') return decode_ss3(bytes, 0);
  if (is_string_introducer(second)) {
    if (bytes.size() < 3) return 0;  // alone it may be an Alt key
    in_string_ = true;
    return 2;
  }
  if (second == escape_byte) {  // Alt+Esc, or rxvt's Alt with a key sequence
    if (bytes.size() < 3) return 0;
    const unsigned char third = byte_at(bytes, 2);
    if (is_string_introducer(third)) {  // no key has Alt with a string: the Esc key before one
      emit(control_byte_key(escape_byte), 0);
      return 1;
    }
    std::size_t used = 0;
    if (third == '[') {
      used = decode_csi(bytes.substr(1), modifier::alt);
    } else if (third == 'O') {
      used = decode_ss3(bytes.substr(1), modifier::alt);
    } else {
      used = decode(bytes.substr(1), modifier::alt);
    }
    return used == 0 ? 0 : used + 1;
  }
  const std::size_t used = decode(bytes.substr(1), modifier::alt);
  return used == 0 ? 0 : used + 1;
}

std::size_t KeyDecoder::decode_csi(std::string_view bytes, std::uint8_t alt) {
  if (bytes.size() <= introducer_length) return 0;
  if (bytes[introducer_length] == '[') {  // the Linux console's F1..F5: "CSI [ A"
    constexpr std::size_t length = introducer_length + 2;
    if (bytes.size() < length) return 0;
    const unsigned char letter = byte_at(bytes, length - 1);
    if (!is_final(letter)) return length - 1;
    if (const auto key = linux_function_key(static_cast<char>(letter))) emit(*key, alt);
    return length;
  }

  std::size_t end = introducer_length;
  while (end < bytes.size() && is_parameter(byte_at(bytes, end))) ++end;
  const std::string_view parameters = bytes.substr(introducer_length, end - introducer_length);
  const bool rxvt_final = end < bytes.size() && is_rxvt_final(parameters, byte_at(bytes, end));
  std::size_t final_at = end;
  if (!rxvt_final) {
    while (final_at < bytes.size() && is_intermediate(byte_at(bytes, final_at))) ++final_at;
  }
  if (final_at == bytes.size()) return 0;
  const unsigned char final_byte = byte_at(bytes, final_at);
  if (!rxvt_final && !is_final(final_byte)) return final_at;  // broken off: dropped so far
  const std::size_t length = final_at + 1;
  if (length <= max_sequence_length && final_at == end) {
    take_csi(parameters, static_cast<char>(final_byte), alt);
  }
  return length;  // sequences with intermediates are no keys
}

std::size_t KeyDecoder::decode_ss3(std::string_view bytes, std::uint8_t alt) {
  std::size_t end = introducer_length;
  while (end < bytes.size() && is_parameter(byte_at(bytes, end))) ++end;
  if (end == bytes.size()) return 0;
  const unsigned char final_byte = byte_at(bytes, end);
  if (!is_final(final_byte)) return end;
  const auto parameters = parse_csi_parameters(bytes.substr(introducer_length, end - introducer_length));
  if (parameters) {
    if (const auto key = ss3_key(*parameters, static_cast<char>(final_byte))) emit(*key, alt);
  }
  return end + 1;
}

std::size_t KeyDecoder::decode_text(std::string_view bytes, std::uint8_t alt) {
  const Utf8Character character = decode_utf8(bytes);
  switch (character.status) {
    case Utf8Character::Status::incomplete: return 0;
    case Utf8Character::Status::invalid: return character.length;
    case Utf8Character::Status::complete: break;
  }
  const char32_t code_point = character.code_point;
  if (code_point >= first_c1 && code_point <= last_c1) {
    emit(control_byte_key(static_cast<unsigned char>(code_point - first_c1)), modifier::alt);
  } else {
    emit(character_key(code_point), alt);
  }
  return character.length;
}

// Inside an overlong sequence: drops its parameter and intermediate bytes and its final byte;
// any other byte ends it without being taken.
std::size_t KeyDecoder::skip_sequence(std::string_view bytes) {
  std::size_t used = 0;
  while (used < bytes.size()) {
    const unsigned char c = byte_at(bytes, used);
    if (is_final(c)) {
      ++used;
      break;
    }
    if (!is_parameter(c) && !is_intermediate(c)) break;
    ++used;
  }
  if (used < bytes.size()) skipping_ = false;
  return used;
}

// Inside a terminal string: drops its bytes up to its end, which is dropped too (BEL, ST), or up
// to a control byte that breaks it off and is not taken. An ESC or C2 at the end of the bytes
// stays, for the byte after it tells whether it is ST.
std::size_t KeyDecoder::skip_string(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const unsigned char c = byte_at(bytes, i);
    if (c == escape_byte || c == st_lead) {
      if (i + 1 == bytes.size()) return i;
      const unsigned char next = byte_at(bytes, i + 1);
      if (c == st_lead && next != st_trail) continue;  // a character of the string's text
      in_string_ = false;
      return c == st_lead || next == '\\' ? i + 2 : i;
    }
    if (c == bell_byte) {
      in_string_ = false;
      return i + 1;
    }
    if (is_control(c)) {
      in_string_ = false;
      return i;
    }
  }
  return bytes.size();
}

void KeyDecoder::take_csi(std::string_view parameter_bytes, char final_byte, std::uint8_t alt) {
  // The device attributes reply lists as many features as the terminal has (xterm sends a
  // dozen), more fields than any key carries: it is known by its marker and final byte alone.
  if (final_byte == 'c' && parameter_bytes.starts_with('?')) {
    items_.emplace_back(DeviceAttributesReply{});
    return;
  }
  const auto parameters = parse_csi_parameters(parameter_bytes);
  if (!parameters) return;
  if (parameters->marker == '?') {
    if (final_byte == 'u') items_.emplace_back(KittyFlagsReply{parameters->value(0)});
    return;
  }
  if (final_byte == 'u') {
    const KittyKeys keys = kitty_keys(*parameters, held_keys_);
    for (std::size_t i = 0; i < keys.count; ++i) emit(keys.keys[i], alt);
    return;
  }
  if (const auto key = csi_key(*parameters, final_byte)) emit(*key, alt);
}

void KeyDecoder::emit(TerminalKey key, std::uint8_t alt) {
  key.modifiers |= alt;
  const PcKeyEvents events = keyboard_.follow(key);
  if (events.key) items_.emplace_back(*events.key);
  if (events.composed) items_.emplace_back(*events.composed);
}

}  // namespace tivora
