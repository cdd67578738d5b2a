// Sprite sheets are XML property lists, the form the build's asset generator writes:
//
//   <?xml version="1.0" encoding="UTF-8"?>
//   <plist version="1.0"><dict>
//     <key>frames</key><dict>
//       <key>NAME</key><dict>
//         <key>frame</key><string>{{X,Y},{W,H}}</string>
//         <key>rotated</key><false/>
//         <key>sourceSize</key><string>{W,H}</string>
//       </dict>
//       ... one entry per frame ...
//     </dict>
//     <key>metadata</key><dict>
//       <key>format</key><integer>2</integer>
//       <key>textureFileName</key><string>SHEET.png</string>
//     </dict>
//   </dict></plist>
//
// Sizes are in pixels. Instead of "frame" an entry may give its size as the integer (or real)
// keys "width" and "height"; "rotated" is optional and, when true, swaps width and height.
// Without "textureFileName" the texture is the sheet's name with ".png" for ".plist".
#include "SpriteFrameCache.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

#include "FileUtils.h"
#include "Log.h"

namespace lumen {

namespace {

// One parsed value, where kind tells which member holds the content: text for scalars, boolean for
// true and false, entries for a dict, items for an array.
struct PlistValue {
    enum class Kind { STRING, INTEGER, REAL, BOOLEAN, DICT, ARRAY, OTHER };
    Kind kind = Kind::OTHER;
    std::string text;
    bool boolean = false;
    std::vector<std::pair<std::string, PlistValue>> entries;
    std::vector<PlistValue> items;

    // Linear search in file order, so the first of several equal keys wins. The pointer leads into
    // this value's own storage and lasts only as long as that does.
    const PlistValue* find(const std::string& key) const {
        for (const auto& entry : entries)
            if (entry.first == key) return &entry.second;
        return nullptr;
    }
};

// A small reader for the subset of XML a property list uses. Any surprise fails the whole read.
class PlistReader {
public:
    // Only a reference is kept, so the text must outlive the reader.
    explicit PlistReader(const std::string& text) : s_(text) {}

    // Takes a value wrapped in a plist element or a bare one. After it only skippable text may
    // follow; the final position check turns anything else into a failure.
    bool read(PlistValue& root) {
        skipMisc();
        Tag tag;
        if (!readTag(tag) || tag.closing) return false;
        if (tag.name == "plist") {
            if (tag.selfClosing || !readValue(root, 0)) return false;
            skipMisc();
            Tag end;
            if (!readTag(end) || !end.closing || end.name != "plist") return false;
        } else if (!readValueFrom(tag, root, 0)) {
            return false;
        }
        skipMisc();
        return pos_ == s_.size();
    }

private:
    struct Tag {
        std::string name;
        bool closing = false;
        bool selfClosing = false;
    };
    // Bounds the recursion, so a deeply nested file fails the read instead of exhausting the
    // stack. The root has depth 0, the frames dict 1, a frame's dict 2 and its fields 3.
    static constexpr int kMaxDepth = 64;

    bool startsWith(const char* prefix) const {
        // compare accepts a start equal to the size but throws beyond it; pos_ never passes the
        // end of the text, so this also works there.
        return s_.compare(pos_, std::char_traits<char>::length(prefix), prefix) == 0;
    }

    void skipSpace() {
        while (pos_ < s_.size() &&
               (s_[pos_] == ' ' || s_[pos_] == '\t' || s_[pos_] == '\n' || s_[pos_] == '\r'))
            ++pos_;
    }

    // Whitespace, the XML declaration, comments and the document type.
    void skipMisc() {
        for (;;) {
            skipSpace();
            const char* end = nullptr;
            // The comment test must come before the plain "<!" one: a comment may contain ">" and
            // would otherwise end too early.
            if (startsWith("<?"))
                end = "?>";
            else if (startsWith("<!--"))
                end = "-->";
            else if (startsWith("<!"))
                end = ">";
            if (!end) return;
            const size_t found = s_.find(end, pos_);
            // Without its end mark the construct swallows the rest of the text, and the next pass
            // finds nothing more to skip.
            pos_ = found == std::string::npos ? s_.size()
                                              : found + std::char_traits<char>::length(end);
        }
    }

    // Expects pos_ exactly on "<", so callers skip whitespace first where it is allowed. On
    // success pos_ is just past ">"; attributes, such as the plist version, are passed over
    // unread.
    bool readTag(Tag& tag) {
        if (pos_ >= s_.size() || s_[pos_] != '<') return false;
        ++pos_;
        tag = Tag();
        if (pos_ < s_.size() && s_[pos_] == '/') {
            tag.closing = true;
            ++pos_;
        }
        // The cast matters: isalnum is undefined for negative values, which a byte above 127 has
        // where char is signed.
        while (pos_ < s_.size() &&
               (std::isalnum(static_cast<unsigned char>(s_[pos_])) || s_[pos_] == '_'))
            tag.name += s_[pos_++];
        const size_t close = s_.find('>', pos_);
        if (tag.name.empty() || close == std::string::npos) return false;
        // For "false/" the name ends at the slash, so close is past pos_ and the character before
        // it is "/". In a closing tag without spaces close equals pos_, and the slash in front is
        // not miscounted.
        tag.selfClosing = close > pos_ && s_[close - 1] == '/';
        pos_ = close + 1;
        return true;
    }

    // Collects text up to the next "<" and leaves pos_ on it, ready for expectClose. Whitespace is
    // kept as it stands.
    bool readText(std::string& out) {
        const size_t end = s_.find('<', pos_);
        if (end == std::string::npos) return false;
        out.clear();
        for (size_t i = pos_; i < end; ++i) {
            if (s_[i] != '&') {
                out += s_[i];
                continue;
            }
            static const std::pair<const char*, char> kEntities[] = {
                {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
            bool known = false;
            for (const auto& e : kEntities) {
                const size_t len = std::char_traits<char>::length(e.first);
                if (s_.compare(i, len, e.first) == 0) {
                    out += e.second;
                    // The loop's own ++i takes the last step: for "&amp;" this adds 4, and the
                    // next character read is the one after the semicolon.
                    i += len - 1;
                    known = true;
                    break;
                }
            }
            // Just the five named entities are known; a numeric reference such as "&#38;" fails
            // the read.
            if (!known) return false;
        }
        pos_ = end;
        return true;
    }

    bool expectClose(const std::string& name) {
        Tag end;
        return readTag(end) && end.closing && end.name == name;
    }

    bool readValue(PlistValue& out, int depth) {
        skipMisc();
        Tag tag;
        if (!readTag(tag) || tag.closing) return false;
        return readValueFrom(tag, out, depth);
    }

    // The opening tag is already consumed; on success pos_ is behind the value's closing tag.
    // Containers recurse through readDict and readArray with a greater depth.
    bool readValueFrom(const Tag& tag, PlistValue& out, int depth) {
        if (depth > kMaxDepth) return false;
        if (tag.name == "true" || tag.name == "false") {
            out.kind = PlistValue::Kind::BOOLEAN;
            out.boolean = tag.name == "true";
            // The value lies in the tag name, so both the self-closed form and an empty open and
            // close pair are accepted.
            return tag.selfClosing || expectClose(tag.name);
        }
        if (tag.name == "dict") {
            out.kind = PlistValue::Kind::DICT;
            return tag.selfClosing || readDict(out, depth);
        }
        if (tag.name == "array") {
            out.kind = PlistValue::Kind::ARRAY;
            return tag.selfClosing || readArray(out, depth);
        }
        if (tag.name == "string")
            out.kind = PlistValue::Kind::STRING;
        else if (tag.name == "integer")
            out.kind = PlistValue::Kind::INTEGER;
        else if (tag.name == "real")
            out.kind = PlistValue::Kind::REAL;
        else if (tag.name == "data" || tag.name == "date")
            out.kind = PlistValue::Kind::OTHER;
        else
            return false;
        // A self-closed scalar is valid and leaves text empty.
        if (tag.selfClosing) return true;
        return readText(out.text) && expectClose(tag.name);
    }

    bool readDict(PlistValue& out, int depth) {
        for (;;) {
            skipMisc();
            Tag tag;
            if (!readTag(tag)) return false;
            // A closing tag ends the dict only where a key could start; a key without a value
            // fails in readValue, which refuses closing tags.
            if (tag.closing) return tag.name == "dict";
            if (tag.name != "key") return false;
            std::string key;
            if (!tag.selfClosing && (!readText(key) || !expectClose("key"))) return false;
            PlistValue value;
            if (!readValue(value, depth + 1)) return false;
            out.entries.emplace_back(std::move(key), std::move(value));
        }
    }

    bool readArray(PlistValue& out, int depth) {
        for (;;) {
            skipMisc();
            Tag tag;
            if (!readTag(tag)) return false;
            if (tag.closing) return tag.name == "array";
            PlistValue value;
            // The tag was read above to look for the end of the array, so it is handed on;
            // readValue would read a second one.
            if (!readValueFrom(tag, value, depth + 1)) return false;
            out.items.push_back(std::move(value));
        }
    }

    const std::string& s_;
    size_t pos_ = 0;
};

// Pulls out the numbers and skips whatever lies between them: "{{2,4},{30,40}}" gives 2, 4, 30,
// 40. A sign or point counts only directly before a digit, so other punctuation is passed over.
std::vector<double> numbersIn(const std::string& text) {
    std::vector<double> numbers;
    const char* p = text.c_str();
    while (*p) {
        if ((*p >= '0' && *p <= '9') ||
            ((*p == '-' || *p == '+' || *p == '.') && p[1] >= '0' && p[1] <= '9')) {
            char* end = nullptr;
            numbers.push_back(std::strtod(p, &end));
            p = end;
        } else {
            ++p;
        }
    }
    return numbers;
}

bool numberOf(const PlistValue* value, double& out) {
    if (!value) return false;
    if (value->kind != PlistValue::Kind::INTEGER && value->kind != PlistValue::Kind::REAL &&
        value->kind != PlistValue::Kind::STRING)
        return false;
    const auto numbers = numbersIn(value->text);
    // Exactly one number is required: "64" gives 64, while "64,32" or empty text fails.
    if (numbers.size() != 1) return false;
    out = numbers[0];
    return true;
}

// Pixel size of one frame entry; false when it gives none.
bool frameSize(const PlistValue& entry, Size& size) {
    if (entry.kind != PlistValue::Kind::DICT) return false;
    double w = 0.0, h = 0.0;
    if (const PlistValue* rect = entry.find("frame")) {
        // Once "frame" is present it decides alone: a malformed one fails the entry, even if
        // "width" and "height" are there too.
        if (rect->kind != PlistValue::Kind::STRING) return false;
        const auto numbers = numbersIn(rect->text);
        // The first two numbers, the position, only have to be present; the size comes from the
        // last two.
        if (numbers.size() != 4) return false;
        w = numbers[2];
        h = numbers[3];
    } else if (!numberOf(entry.find("width"), w) || !numberOf(entry.find("height"), h)) {
        return false;
    }
    if (w < 0.0 || h < 0.0) return false;
    const PlistValue* rotated = entry.find("rotated");
    // A rotated "{{2,4},{30,40}}" therefore becomes 40 wide and 30 high. A "rotated" that is not a
    // boolean is ignored.
    if (rotated && rotated->kind == PlistValue::Kind::BOOLEAN && rotated->boolean) std::swap(w, h);
    size = Size(static_cast<float>(w), static_cast<float>(h));
    return true;
}

std::string defaultTextureName(const std::string& plistFile) {
    const std::string suffix = ".plist";
    // "ui/hud.plist" becomes "ui/hud.png" and "hud" becomes "hud.png". The size test keeps the
    // subtraction below from wrapping on short names and leaves a bare ".plist" whole.
    if (plistFile.size() > suffix.size() &&
        plistFile.compare(plistFile.size() - suffix.size(), suffix.size(), suffix) == 0)
        return plistFile.substr(0, plistFile.size() - suffix.size()) + ".png";
    return plistFile + ".png";
}

bool readFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    // An empty file yields empty text and still counts as read, so the caller reports it as
    // malformed, not as missing.
    buffer << in.rdbuf();
    out = buffer.str();
    return !in.bad();
}

}  // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
    static SpriteFrameCache instance;
    return &instance;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistFile) {
    const std::string path = FileUtils::getInstance()->fullPathForFilename(plistFile);
    std::string text;
    if (path.empty() || !readFile(path, text)) {
        logMessage("SpriteFrameCache: sprite sheet %s not found", plistFile.c_str());
        return false;
    }
    PlistValue root;
    // Points into root, so root must stay alive and unchanged until the entries have been walked.
    const PlistValue* frames = nullptr;
    if (PlistReader(text).read(root) && root.kind == PlistValue::Kind::DICT)
        frames = root.find("frames");
    if (!frames || frames->kind != PlistValue::Kind::DICT) {
        logMessage("SpriteFrameCache: sprite sheet %s is malformed", plistFile.c_str());
        return false;
    }
    std::string texture = defaultTextureName(plistFile);
    const PlistValue* metadata = root.find("metadata");
    if (metadata && metadata->kind == PlistValue::Kind::DICT) {
        const PlistValue* name = metadata->find("textureFileName");
        // An empty or non-string name falls back to the default; a given one is used as written,
        // without the sheet's folder in front.
        if (name && name->kind == PlistValue::Kind::STRING && !name->text.empty())
            texture = name->text;
    }
    // Every entry is checked before any is added, so a bad sheet adds nothing.
    std::vector<std::pair<std::string, Size>> sizes;
    for (const auto& entry : frames->entries) {
        Size size;
        if (!frameSize(entry.second, size)) {
            logMessage("SpriteFrameCache: sprite sheet %s has a malformed frame %s",
                       plistFile.c_str(), entry.first.c_str());
            return false;
        }
        sizes.emplace_back(entry.first, size);
    }
    // Entries go in by file order, so for a name listed twice the later one stays. Names already
    // cached from other sheets are replaced as well.
    for (const auto& named : sizes)
        addSpriteFrame(SpriteFrame::create(named.first, texture, named.second), named.first);
    // Loading a sheet again refreshes its frames but lists the sheet just once.
    bool known = false;
    for (const auto& sheet : sheets_) known = known || sheet == plistFile;
    if (!known) sheets_.push_back(plistFile);
    return true;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame) return;
    // Taking the new reference first keeps a frame alive when it is added again under its own
    // name. A replaced frame lives on while a sprite still holds its own reference.
    frame->retain();
    auto it = frames_.find(name);
    if (it != frames_.end()) {
        it->second->release();
        it->second = frame;
    } else {
        frames_[name] = frame;
    }
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto it = frames_.find(name);
    // No reference is added for the caller; whoever keeps the frame must retain it, since
    // replacing the entry or removeAll gives up the cache's own.
    return it == frames_.end() ? nullptr : it->second;
}

void SpriteFrameCache::removeAll() {
    // Releases come before clear, which would drop the raw pointers without giving back their
    // references.
    for (auto& entry : frames_) entry.second->release();
    frames_.clear();
    sheets_.clear();
}

}  // namespace lumen
