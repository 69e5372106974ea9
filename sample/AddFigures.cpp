// sample_figures FIGURES ROOT: copies the sample's figure drawings (FIGURES/NAME.jpg) into the
// data root ROOT as FigFiles/NAME.jpg, masked the way the program reads them. The sample bank
// names the figures; this puts our own pictures behind those names.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "data/Figure.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: sample_figures FIGURES ROOT\n";
        return 2;
    }
    const fs::path from = argv[1];
    const fs::path to = fs::path(argv[2]) / "FigFiles";

    std::vector<fs::path> pictures;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(from, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".jpg")
            pictures.push_back(entry.path());
    if (ec || pictures.empty()) {
        std::cerr << "sample_figures: no .jpg files in " << from.string() << "\n";
        return 1;
    }
    std::sort(pictures.begin(), pictures.end());
    fs::create_directories(to);

    for (const fs::path& picture : pictures) {
        std::ifstream in(picture, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The program restores exactly these four bytes before it decodes a figure.
        if (bytes.size() < 4 ||
            std::memcmp(bytes.data(), ardo::data::kJpegHead, sizeof ardo::data::kJpegHead) != 0) {
            std::cerr << "sample_figures: " << picture.string()
                      << " does not start like a JFIF JPEG (FF D8 FF E0)\n";
            return 1;
        }
        ardo::data::MaskFigure(bytes);
        std::ofstream out(to / picture.filename(), std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            std::cerr << "sample_figures: cannot write " << (to / picture.filename()).string()
                      << "\n";
            return 1;
        }
    }
    std::cout << "sample_figures: " << pictures.size() << " figures to " << to.string() << "\n";
    return 0;
}
