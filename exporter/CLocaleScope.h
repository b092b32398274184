#pragma once

#include <clocale>
#include <locale.h>

// The C library's "C" locale on the calling thread for as long as the object lives, the thread's
// own locale back afterwards; other threads and the process locale are left as they are. Libraries
// that print numbers with printf (libxlsxwriter's column widths, row heights and margins) then
// write them with points in any locale and on any thread.
class CLocaleScope
{
public:
    CLocaleScope()
        : m_c(newlocale(LC_ALL_MASK, "C", locale_t(nullptr)))
        , m_previous(m_c ? uselocale(m_c) : locale_t(nullptr))
    { }
    ~CLocaleScope()
    {
        if (m_c) {
            uselocale(m_previous);
            freelocale(m_c);
        }
    }
    CLocaleScope(const CLocaleScope &) = delete;
    CLocaleScope &operator=(const CLocaleScope &) = delete;

    // Whether the thread is in the "C" locale now (false only when the locale could not be made).
    bool active() const { return m_c != locale_t(nullptr); }

private:
    locale_t m_c;
    locale_t m_previous;
};
