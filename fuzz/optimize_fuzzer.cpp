// libFuzzer target: any bytes as a document, read as a file is read (zero bytes dropped, lines ending in
// CR LF), in the mode the first byte picks, as a batch into another folder so that the picture step runs
// too. The optimizer must end, and not crash, on every input.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "document_file.hpp"
#include "optimizer.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  velldoc::OptimizeContext context;
  context.mode = static_cast<velldoc::FormattingMode>(data[0] % 3);
  context.pictures.singleDocumentMode = (data[0] & 4) != 0;
  context.pictures.policy = velldoc::BatchSavePolicy::SaveToFolder;
  context.pictures.batchSourceFolder = "/source";
  context.pictures.copyPicture = [](const velldoc::PictureRelocation&) {};
  std::string document =
      velldoc::ApplyLineRule(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
  velldoc::OptimizeDocument(document, "fuzz.htm", context);
  return 0;
}
