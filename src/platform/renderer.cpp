#include "platform/renderer.hpp"

namespace zv {

std::vector<std::string> Renderer::text_lines(FontIndex f, std::string_view text, float wrap) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view para = text.substr(start, end - start);
        if (!para.empty() && para.back() == '\r') para.remove_suffix(1);
        std::string line;
        bool first_word = true;
        for (std::size_t w0 = 0; w0 <= para.size();) {
            std::size_t w1 = para.find(' ', w0);
            if (w1 == std::string_view::npos) w1 = para.size();
            const std::string_view word = para.substr(w0, w1 - w0);
            std::string longer = first_word ? std::string(word) : line + ' ' + std::string(word);
            if (wrap > 0 && !first_word && text_width(f, longer) > wrap) {
                lines.push_back(std::move(line));
                line = std::string(word);
            } else {
                line = std::move(longer);
            }
            first_word = false;
            w0 = w1 + 1;
        }
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

}  // namespace zv
