// libFuzzer target: any bytes through the document line rule and the settings decoder.
#include <cstddef>
#include <cstdint>
#include <string>

#include "document_file.hpp"
#include "settings_file.hpp"

// Feeds arbitrary bytes through the line rule, then decodes, encodes and decodes them again as
// settings. A trap reports a broken property to the fuzzer as a crash.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::string lines = velldoc::ApplyLineRule(bytes);
  if (velldoc::ApplyLineRule(lines) != lines) __builtin_trap();  // the rule is idempotent
  const velldoc::shell::Settings settings = velldoc::shell::DecodeSettings(lines);
  // The folder results are discarded: these two calls only have to survive any decoded value.
  velldoc::shell::FolderFromStored(settings.saveFolder);
  velldoc::shell::StoredFromFolder(velldoc::shell::FolderFromStored(settings.saveFolder));
  const std::string encoded = velldoc::shell::EncodeSettings(settings);
  const velldoc::shell::Settings again = velldoc::shell::DecodeSettings(velldoc::ApplyLineRule(encoded));
  // The folder is not part of this comparison.
  if (again.language != settings.language || again.mode != settings.mode || again.policy != settings.policy) {
    __builtin_trap();
  }
  return 0;
}
