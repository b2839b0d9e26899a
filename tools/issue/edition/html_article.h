// An article as the web edition shows it: the reader's pages as sections with their numbers,
// double-height lines as headings, "@" colours as spans, every glyph kept as real text.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "charset/code_pages.h"
#include "tools/issue/edition/edition_words.h"

namespace pelko::issue {

// The sections of an article text (the reader's bytes: CR LF line ends, "|" and "@"), one for
// each page that the reader can show, each with the id "oldal-N" and its number. Each section's
// <div class="text"> holds the page's lines as text, markers aside, each ended by "\n".
// page_links: markup put into the section of each page, by page from 1 (none past its end).
// page: the issue's code page.
std::string ArticleSections(std::span<const uint8_t> text, const EditionWords& words,
                            const charset::CodePage& page,
                            std::span<const std::string> page_links = {});

// The article's first words as plain UTF-8, markers aside and lines run together, cut after a
// word so as to take at most about max_bytes.
std::string ArticleOpening(std::span<const uint8_t> text, size_t max_bytes,
                           const charset::CodePage& page);

}  // namespace pelko::issue
