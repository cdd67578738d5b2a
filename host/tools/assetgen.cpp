// Generates the stand-in sprite sheets and images from the frame tables in assets/*.tsv.
// usage: assetgen TABLE.tsv... OUTPUT_DIR
#include <png.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

const char* const kSheets[] = {
    "title_gameimage.plist",     "select_gameimage.plist",  "popup_gameimage.plist",
    "object_gameimage1.plist",   "object_gameimage2.plist", "common_gameimage.plist",
    "ending_gameimage.plist",    "op_ed_gameimage.plist",   "main_gameimage_loading.plist",
    "animation_gameimage.plist", "item_gameimage.plist",    "help_gameimage.plist",
};
const char* const kStandalone = "-";

struct Frame {
    std::string name;
    std::string sheet;
    int width = 0;
    int height = 0;
    std::string origin;  // "file:line", for warnings
    bool ring = false;   // a standalone image clear in its middle (a mask that opens and closes)
};

bool isSheet(const std::string& sheet) {
    for (const char* known : kSheets)
        if (sheet == known) return true;
    return sheet == kStandalone;
}

std::vector<std::string> splitTabs(const std::string& line) {
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;) {
        const size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab - start));
        if (tab == std::string::npos) return fields;
        start = tab + 1;
    }
}

bool parseSize(const std::string& text, int& value) {
    char* end = nullptr;
    const long parsed = strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || parsed <= 0 || parsed > 8192) return false;
    value = static_cast<int>(parsed);
    return true;
}

// Reads one table into frames (first name wins). Answers false on a malformed line.
bool readTable(const std::string& path, std::vector<Frame>& frames,
               std::map<std::string, size_t>& byName) {
    std::ifstream in(path);
    if (!in) {
        fprintf(stderr, "assetgen: cannot read %s\n", path.c_str());
        return false;
    }
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        const std::vector<std::string> fields = splitTabs(line);
        Frame frame;
        frame.origin = path + ":" + std::to_string(number);
        const bool ring = fields.size() == 5 && fields[4] == "ring" && fields[1] == kStandalone;
        if ((fields.size() != 4 && !ring) || fields[0].empty() || !isSheet(fields[1]) ||
            !parseSize(fields[2], frame.width) || !parseSize(fields[3], frame.height)) {
            fprintf(stderr,
                    "assetgen: %s: expected 'name<TAB>sheet<TAB>width<TAB>height[<TAB>ring]'\n",
                    frame.origin.c_str());
            return false;
        }
        frame.ring = ring;
        frame.name = fields[0];
        frame.sheet = fields[1];
        const auto known = byName.find(frame.name);
        if (known != byName.end()) {
            const Frame& first = frames[known->second];
            if (first.width != frame.width || first.height != frame.height ||
                first.sheet != frame.sheet)
                fprintf(stderr, "assetgen: warning: %s: %s differs from %s; keeping the first\n",
                        frame.origin.c_str(), frame.name.c_str(), first.origin.c_str());
            continue;
        }
        byName[frame.name] = frames.size();
        frames.push_back(frame);
    }
    return true;
}

std::string xmlEscape(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else
            out += c;
    }
    return out;
}

std::string textureName(const std::string& sheet) {
    return sheet.substr(0, sheet.size() - std::string(".plist").size()) + ".png";
}

std::string sheetXml(const std::string& sheet, const std::vector<Frame>& frames) {
    std::ostringstream xml;
    xml << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
        << "  <key>frames</key>\n  <dict>\n";
    for (const Frame& frame : frames) {
        if (frame.sheet != sheet) continue;
        const std::string size = std::to_string(frame.width) + "," + std::to_string(frame.height);
        xml << "    <key>" << xmlEscape(frame.name) << "</key>\n    <dict>\n"
            << "      <key>frame</key><string>{{0,0},{" << size << "}}</string>\n"
            << "      <key>rotated</key><false/>\n"
            << "      <key>sourceSize</key><string>{" << size << "}</string>\n    </dict>\n";
    }
    xml << "  </dict>\n  <key>metadata</key>\n  <dict>\n"
        << "    <key>format</key><integer>2</integer>\n"
        << "    <key>textureFileName</key><string>" << xmlEscape(textureName(sheet))
        << "</string>\n  </dict>\n</dict>\n</plist>\n";
    return xml.str();
}

bool writeText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

// A flat colour from the name, with a darker border so that captures show each picture's box;
// a ring is clear inside a centred disc.
bool writePng(const std::string& path, const std::string& name, int width, int height,
              bool ring = false) {
    unsigned hash = 2166136261u;
    for (unsigned char c : name) hash = (hash ^ c) * 16777619u;
    const png_byte fill[3] = {static_cast<png_byte>(64 + (hash & 0x7f)),
                              static_cast<png_byte>(64 + ((hash >> 8) & 0x7f)),
                              static_cast<png_byte>(64 + ((hash >> 16) & 0x7f))};
    FILE* file = fopen(path.c_str(), "wb");
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<png_byte> row(static_cast<size_t>(width) * 4);
    const float radius = 0.4f * static_cast<float>(width < height ? width : height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool border = x == 0 || y == 0 || x == width - 1 || y == height - 1;
            const float dx = x + 0.5f - width / 2.f, dy = y + 0.5f - height / 2.f;
            const bool clear = ring && dx * dx + dy * dy < radius * radius;
            for (int c = 0; c < 3; ++c) row[x * 4 + c] = border ? fill[c] / 2 : fill[c];
            row[x * 4 + 3] = clear ? 0 : 255;
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return fclose(file) == 0;
}

bool makeFolder(const std::string& path) {
    return mkdir(path.c_str(), 0755) == 0 || errno == EEXIST;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        fprintf(stderr, "usage: assetgen TABLE.tsv... OUTPUT_DIR\n");
        return 2;
    }
    std::vector<Frame> frames;
    std::map<std::string, size_t> byName;
    for (int i = 1; i < argc - 1; ++i)
        if (!readTable(argv[i], frames, byName)) return 1;

    const std::string out = argv[argc - 1];
    const std::string images = out + "/images";
    if (!makeFolder(out) || !makeFolder(images)) {
        fprintf(stderr, "assetgen: cannot create %s\n", images.c_str());
        return 1;
    }
    for (const char* sheet : kSheets) {
        if (!writeText(images + "/" + sheet, sheetXml(sheet, frames)) ||
            !writePng(images + "/" + textureName(sheet), sheet, 4, 4)) {
            fprintf(stderr, "assetgen: cannot write %s\n", sheet);
            return 1;
        }
    }
    for (const Frame& frame : frames) {
        if (frame.sheet != kStandalone) continue;
        if (frame.name.find('/') != std::string::npos ||
            !writePng(images + "/" + frame.name, frame.name, frame.width, frame.height,
                      frame.ring)) {
            fprintf(stderr, "assetgen: %s: cannot write %s\n", frame.origin.c_str(),
                    frame.name.c_str());
            return 1;
        }
    }
    return 0;
}
