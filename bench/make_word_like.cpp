// Writes a generated Word-like document of the given size in MB, for benchmarks of whole programs.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "word_like_document.hpp"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: make_word_like MEGABYTES FILE\n", stderr);
    return 2;
  }
  const std::string document = velldoc::bench::WordLikeDocument(std::strtoul(argv[1], nullptr, 10) << 20);
  std::FILE* file = std::fopen(argv[2], "wb");
  if (file == nullptr || std::fwrite(document.data(), 1, document.size(), file) != document.size()) {
    std::perror(argv[2]);
    return 1;
  }
  return std::fclose(file) == 0 ? 0 : 1;
}
