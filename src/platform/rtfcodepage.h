// The code page of a rich-text file: turns the bytes of its \'hh escapes into characters.
#pragma once

#include <QString>

// Windows-1252 unless the file names another page (\ansicpg) that the system
// can read; a byte the page has no character for falls back to Windows-1252.
class RtfCodePage
{
public:
    RtfCodePage() = default;
    ~RtfCodePage();
    RtfCodePage(const RtfCodePage &) = delete;
    RtfCodePage &operator=(const RtfCodePage &) = delete;

    void setPage(int page);
    QString decode(unsigned char byte);

private:
    int m_page = 1252;
    void *m_converter = nullptr; // iconv_t, opened on the first byte of a page
    int m_openPage = 0;
};
