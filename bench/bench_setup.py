"""What the benchmark scripts share: where the checkout, its benchmark build and the corpus lie, the corpus
documents, and the tools and targets that a measurement needs."""
import os, subprocess

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BUILD = os.path.join(ROOT, "build", "bench")
CORPUS = os.path.join(ROOT, "..", "shared", "corpus", "docs")
CLI = os.path.join(BUILD, "cli", "velldoc-cli")
MAKE_WORD_LIKE = os.path.join(BUILD, "bench", "make_word_like")


def ensure_tools(*packages):
    """Installs the Debian packages that are missing, and builds velldoc-cli and make_word_like in Release."""
    subprocess.run([os.path.join(ROOT, "scripts", "ensure-packages.sh"), *packages, "g++", "cmake", "make",
                    "libbenchmark-dev"], check=True)
    subprocess.run(["cmake", "-S", ROOT, "-B", BUILD, "-DCMAKE_BUILD_TYPE=Release", "-DVELLDOC_BUILD_TESTS=OFF",
                    "-DVELLDOC_BUILD_GUI=OFF"], check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", BUILD, "-j", str(os.cpu_count()), "--target", "velldoc-cli",
                    "make_word_like"], check=True, stdout=subprocess.DEVNULL)


def corpus_documents():
    """Every document of the corpus, in a fixed order; the files in picture folders are none."""
    files = []
    for folder, _, names in sorted(os.walk(CORPUS)):
        files += [os.path.join(folder, n) for n in sorted(names) if n.endswith((".htm", ".html")) and "files" not in folder]
    return files
