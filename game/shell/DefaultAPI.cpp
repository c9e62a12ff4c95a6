/*
 * Answers the platform interface with fixed test values and sends its reports to the engine log.
 * The HTTP headers are JSON objects built by HttpHeader and wrapped by Base64, while the socket
 * header and the device id answer stay plain JSON. Both of the latter draw on TestDeviceId, which
 * looks in memory, then in the preferences, and otherwise derives an id from a network interface.
 * The held id and the interface source are static, so all instances share them until a lifecycle
 * reset.
 */
#include "game/shell/DefaultAPI.h"

#include <cstdint>
#include <cstdlib>

#include "engine/core/Lifecycle.h"
#include "engine/json/Json.h"
#include "engine/log/Debug.h"
#include "engine/log/Format.h"
#include "engine/platform/Application.h"
#include "engine/platform/Device.h"
#include "engine/prefs/Prefs.h"
#include "game/shell/PlatformAPI.h"

namespace AppSdk::PlatformAPI {

std::function<std::vector<DefaultAPI::NetworkInterface>()> DefaultAPI::NetworkInterfaces;
std::string DefaultAPI::DefaultTestDeviceId;

namespace {

void RegisterReset() {
  static const bool registered = [] {
    // Clears what is held in memory but not the stored preference, so the next TestDeviceId call
    // reads the same id back as long as the preference still exists.
    engine::Lifecycle::OnReset([] {
      DefaultAPI::DefaultTestDeviceId.clear();
      DefaultAPI::NetworkInterfaces = nullptr;
    });
    return true;
  }();
  (void)registered;
}

engine::json::Json HttpHeader(bool withUserId) {
  engine::json::Json h = engine::json::Json::object();
  h["svc"] = 25;
  h["cvc"] = DefaultAPI::DefaultVersion;
  // The two HTTP headers differ in this key alone; its value is the same as that of uid.
  if (withUserId) h["userid"] = DefaultAPI::TestUid;
  h["device"] = DefaultAPI::TestDeviceModel;
  h["uid"] = DefaultAPI::TestUid;
  h["chan"] = "10001";
  h["adid"] = "";
  h["gaid"] = DefaultAPI::TestGaid;
  h["network"] = "wifi";
  h["lang"] = "en_US";
  return h;
}

}  // namespace

std::string DefaultAPI::Base64(const std::string& bytes) {
  static constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  // Four characters for each started group of three bytes: 4 bytes give (4 + 2) / 3 * 4 = 8.
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  // Written as i + 2 < size because size() - 2 would wrap round for inputs shorter than two bytes.
  for (; i + 2 < bytes.size(); i += 3) {
    // Each byte goes through unsigned char, since a negative char would spread its sign bit over
    // the higher bits. "Man" packs to 0x4D616E and comes out as "TWFu".
    const std::uint32_t n = static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << 16 |
                            static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8 |
                            static_cast<unsigned char>(bytes[i + 2]);
    for (int shift : {18, 12, 6, 0}) out += alphabet[(n >> shift) & 63];
  }
  // One or two bytes may be left over; the missing ones count as zero bits and are marked by
  // padding. "M" gives "TQ==" and "Ma" gives "TWE=".
  const std::size_t rest = bytes.size() - i;
  if (rest > 0) {
    std::uint32_t n = static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << 16;
    if (rest == 2) n |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8;
    out += alphabet[(n >> 18) & 63];
    out += alphabet[(n >> 12) & 63];
    out += rest == 2 ? alphabet[(n >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

std::int64_t DefaultAPI::StringHash(const std::string& text) {
  // Unsigned arithmetic makes the multiplication wrap modulo 2^32, as the hash requires. An empty
  // text skips the loop and keeps the start value 2166136261, which is -2128831035 as a signed
  // number, so the result is 2128831035.
  std::uint32_t h = 2166136261u;
  for (char c : text) {
    h ^= static_cast<unsigned char>(c);
    h *= 16777619u;
  }
  // The magnitude of the signed 32-bit value, computed in 64 bits.
  const std::int64_t signedValue = h >= 0x80000000u ? static_cast<std::int64_t>(h) - 0x100000000LL : h;
  return signedValue < 0 ? -signedValue : signedValue;
}

std::string DefaultAPI::GenerateDeviceId(const std::vector<NetworkInterface>& interfaces) {
  std::string address;
  for (const NetworkInterface& i : interfaces) {
    // The first match ends the search. An entry named en0 is taken even when its address is empty;
    // others need an address. Without a match the empty text is hashed.
    if (i.description == "en0" || !i.hardwareAddress.empty()) {
      address = i.hardwareAddress;
      break;
    }
  }
  std::string digits = std::to_string(StringHash(address));
  // A hash of 12345 becomes 000012345. Ten-digit hashes, possible up to 2147483648, are kept
  // whole, so the length of the id varies.
  if (digits.size() < 9) digits.insert(0, 9 - digits.size(), '0');
  return engine::Format("{0}-0000-0000-0000-000{1}", "", digits);
}

const std::string& DefaultAPI::TestDeviceId() {
  // Comes before the early return so that the reset hook is in place before an id is held.
  RegisterReset();
  if (!DefaultTestDeviceId.empty()) return DefaultTestDeviceId;
  std::string stored = engine::Prefs::GetString(deviceIdKey, "");
  if (stored.empty()) {
    // Calling an empty std::function throws, so an unset source is replaced by an empty list.
    stored = GenerateDeviceId(NetworkInterfaces ? NetworkInterfaces() : std::vector<NetworkInterface>{});
    engine::Prefs::SetString(deviceIdKey, stored);
  }
  DefaultTestDeviceId = std::move(stored);
  return DefaultTestDeviceId;
}

std::string DefaultAPI::GetHttpHeader() { return Base64(engine::json::WriteCompact(HttpHeader(false))); }
std::string DefaultAPI::GetHttpPowerByHeader() { return Base64(engine::json::WriteCompact(HttpHeader(true))); }

std::string DefaultAPI::GetSocketHeader() {
  engine::json::Json h = engine::json::Json::object();
  // Unlike the HTTP headers, which send TestGaid under this key, the socket header sends the test
  // device id.
  h["gaid"] = TestDeviceId();
  h["cvc"] = DefaultVersion;
  h["device"] = TestDeviceModel;
  h["simcode"] = "46001";
  h["network"] = "wifi";
  h["lang"] = "en_US";
  h["platform"] = "android";
  h["systemver"] = 29;
  return engine::json::WriteCompact(h);
}

std::string DefaultAPI::GetDeviceId() {
  engine::json::Json j = engine::json::Json::object();
  j["deviceId"] = TestDeviceId();
  return engine::json::WriteCompact(j);
}

std::string DefaultAPI::GetVersionName() {
  return engine::platform::Application::Version() + "-" + PlatformAPI::BuildNo();
}

void DefaultAPI::ContactUs() { engine::Debug::Log("ContactUs"); }

void DefaultAPI::PrintLog(const std::string& msg) {
  if (msg.empty()) return;
  // The marker may stand anywhere in the message, not just at its start.
  if (msg.find("=== socket ===") != std::string::npos) {
    engine::Debug::LogError(msg);
  } else {
    engine::Debug::Log(msg);
  }
}

void DefaultAPI::CopyToClipboard(const std::string& input) { engine::platform::Device::SetClipboard(input); }

void DefaultAPI::ReportEvent(const std::string& category, const std::optional<std::string>& action,
                             const std::optional<std::string>& label) {
  // A missing action or label prints like an empty one: category "shop" with neither gives
  // "ReportEvent,shop,,".
  engine::Debug::Log("ReportEvent," + category + "," + action.value_or("") + "," + label.value_or(""));
}

void DefaultAPI::ReportRealTimeEvent(const std::string& category, const std::optional<std::string>& action,
                                     const std::string& label) {
  engine::Debug::Log("ReportRealTimeEvent," + category + "," + action.value_or("") + "," + label);
}

void DefaultAPI::ReportBasicAnalytics(const std::string& type) { engine::Debug::Log("ReportBasicAnalytics type:" + type); }

void DefaultAPI::ReportEventByFireBase(const std::string& eventName, const std::string& paramsJson) {
  engine::Debug::Log("=========>" + eventName + "     " + paramsJson);
}

}  // namespace AppSdk::PlatformAPI
