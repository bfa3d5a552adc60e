/*
 * Turns label markup into runs of one style, and cuts a plain line to a width. ParseRichText walks
 * the text once, gathering characters until a tag changes the style, and closes them as a run in
 * the style that held before the tag. Tag values go through ParseSpacing and ParseColor, whose
 * failure turns the tag into plain text. FitLineWithEllipsis knows nothing of markup and learns
 * widths only from the caller's measure function. Nothing is kept between calls.
 */
#include "Frontend/RichText.h"

#include <algorithm>

#include <cctype>
#include <charconv>

namespace Frontend {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) return v.substr(1, v.size() - 2);
    return v;
}

// Gives the advance in the unit of `fontSize`: at size 30, "2em" gives 60, while "40px" and "40"
// both give 40. The limit of 1000 applies to the number before it is scaled. `out` is left alone
// on failure.
bool ParseSpacing(std::string_view v, float fontSize, float& out) {
    v = Unquote(v);
    // The typing display writes the tag as "<mspace=mspace=40>": the name repeated before the value.
    if (v.starts_with("mspace=")) v.remove_prefix(7);
    float scale = 1;
    if (v.ends_with("em")) {
        v.remove_suffix(2);
        scale = fontSize;
    } else if (v.ends_with("px")) {
        v.remove_suffix(2);
    }
    float n = 0;
    const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
    // The number must use up the whole value, so "40x" fails; !(n > 0) also turns away NaN, which
    // n <= 0 would let through.
    if (ec != std::errc{} || end != v.data() + v.size() || !(n > 0) || n > 1000) return false;
    out = n * scale;
    return true;
}

}  // namespace

bool ParseColor(std::string_view v, Engine::Color& out) {
    v = Unquote(v);
    if (!v.empty() && v.front() == '#') {
        v.remove_prefix(1);
        // Only these two lengths pass, which also keeps v[i + 1] below inside the text.
        if (v.size() != 6 && v.size() != 8) return false;
        float c[4] = {0, 0, 0, 1};
        for (std::size_t i = 0; i < v.size(); i += 2) {
            const int hi = HexDigit(v[i]), lo = HexDigit(v[i + 1]);
            if (hi < 0 || lo < 0) return false;
            // "#FF8000" gives 1, 128 / 255 = 0.502 and 0; with six digits the alpha keeps its
            // initial 1.
            c[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        out = {c[0], c[1], c[2], c[3]};
        return true;
    }
    struct Named {
        std::string_view name;
        Engine::Color color;
    };
    static constexpr Named kNames[] = {
        {"red", Engine::Color::Red()},       {"green", Engine::Color::Green()},
        {"blue", {0, 0, 1, 1}},              {"white", Engine::Color::White()},
        {"black", Engine::Color::Black()},   {"yellow", Engine::Color::Yellow()},
        {"orange", {1, 0.5f, 0, 1}},         {"grey", {0.5f, 0.5f, 0.5f, 1}},
    };
    for (const auto& n : kNames)
        if (n.name == v) {
            out = n.color;
            return true;
        }
    return false;
}

std::vector<TextRun> ParseRichText(std::string_view text, Engine::Color baseColor, float fontSize, bool richText) {
    std::vector<TextRun> runs;
    if (!richText) {
        if (!text.empty()) runs.push_back(TextRun{std::string(text), baseColor, false, 0});
        return runs;
    }
    // The bottom entry is the base style: closing tags pop only while more than one entry is left,
    // so back() is always valid.
    std::vector<Engine::Color> colors{baseColor};
    int noBreak = 0;
    int underline = 0;
    std::vector<float> spacing{0.0f};
    std::string pending;
    // Must run before a tag changes a stack or counter, since it reads the style in force at that
    // moment.
    auto flush = [&] {
        if (pending.empty()) return;
        TextRun run{std::move(pending), colors.back(), noBreak > 0, spacing.back(), underline > 0};
        pending.clear();
        // Neighbours of equal style are joined, so "a<u></u>b" comes out as the single run "ab".
        if (!runs.empty() && runs.back().color == run.color && runs.back().noBreak == run.noBreak &&
            runs.back().monoAdvance == run.monoAdvance && runs.back().underline == run.underline)
            runs.back().text += run.text;
        else
            runs.push_back(std::move(run));
    };
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '<') {
            pending.push_back(text[i++]);
            continue;
        }
        const std::size_t close = text.find('>', i + 1);
        if (close == std::string_view::npos) {
            pending.append(text.substr(i));
            break;
        }
        const std::string_view tag = text.substr(i + 1, close - i - 1);
        const std::size_t eq = tag.find('=');
        const std::string_view name = tag.substr(0, eq);
        const std::string_view value = eq == std::string_view::npos ? std::string_view{} : tag.substr(eq + 1);
        bool known = true;
        Engine::Color c;
        float advance = 0;
        // A bad value fails this condition and falls through to the last branch, so the tag is
        // shown.
        if (name == "color" && ParseColor(value, c)) {
            flush();
            colors.push_back(c);
        } else if (name == "/color" && colors.size() > 1) {
            flush();
            colors.pop_back();
        } else if (tag == "nobr") {
            flush();
            ++noBreak;
        } else if (tag == "/nobr" && noBreak > 0) {
            flush();
            --noBreak;
        } else if (tag == "u") {
            flush();
            ++underline;
        } else if (tag == "/u" && underline > 0) {
            flush();
            --underline;
        } else if (name == "mspace" && ParseSpacing(value, fontSize, advance)) {
            flush();
            spacing.push_back(advance);
        } else if (name == "/mspace" && spacing.size() > 1) {
            flush();
            spacing.pop_back();
        } else {
            known = false;
        }
        if (known) {
            i = close + 1;
        } else {
            // Only the '<' is taken, and the scan goes on right behind it: in "<<u>x" the first
            // '<' is text and <u> still counts as a tag.
            pending.push_back('<');  // shown as written
            ++i;
        }
    }
    flush();
    return runs;
}

std::string FitLineWithEllipsis(std::string_view text, float width, const std::function<float(std::string_view)>& measure) {
    static constexpr std::string_view kEllipsis = "\u2026";
    // The start of each code point, and the line as it shows (control characters as spaces).
    std::string line;
    std::vector<std::size_t> starts;
    bool cut = false;
    for (std::size_t i = 0; i < text.size();) {
        if (starts.size() == kMaxFittedCodePoints) {
            cut = true;
            break;
        }
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte tells the length; a stray continuation byte counts as one, and the next
        // line keeps a sequence broken off at the end inside the text.
        std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        length = std::min(length, text.size() - i);
        starts.push_back(line.size());
        if (lead < 0x20 || lead == 0x7F) line += ' ';
        else line.append(text.substr(i, length));
        i += length;
    }
    if (!cut && measure(line) <= width) return line;
    // The most code points that fit with the ellipsis: a binary search over the count.
    std::size_t lo = 0, hi = starts.size();
    while (lo < hi) {
        // Rounded up, or lo = mid would never move once hi is lo + 1. With 5 code points of which
        // 3 fit, mid is 3 (fits), then 4 (does not), and lo ends at 3. The search relies on longer
        // text not measuring narrower.
        const std::size_t mid = (lo + hi + 1) / 2;
        const std::size_t end = mid < starts.size() ? starts[mid] : line.size();
        if (measure(line.substr(0, end) + std::string(kEllipsis)) <= width) lo = mid;
        else hi = mid - 1;
    }
    std::string out = line.substr(0, lo < starts.size() ? starts[lo] : line.size());
    while (!out.empty() && out.back() == ' ') out.pop_back();  // "Anna …" reads as a cut word
    return out + std::string(kEllipsis);
}

}  // namespace Frontend
