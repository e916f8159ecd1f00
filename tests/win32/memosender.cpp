// Another program sending window messages, as automation and assistive tools do: reads one
// message a line on its standard input, "<window> <message> <wParam> <lParam>" in hex, where an
// lParam of "t" followed by UTF-16 units in hex (four digits each) is a pointer to that text;
// sends it, writes "<result> <sent>" on its standard output and sets the event whose handle it
// was given. Ends at the end of its input.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// One line of the input, without its line feed; false at the end. Read in large pieces: a
// text of a million units is a line of four megabytes.
bool ReadLine(HANDLE input, std::string &line)
{
    static std::string pending;
    line.clear();
    for (;;) {
        if (const std::size_t end = pending.find('\n'); end != std::string::npos) {
            line = pending.substr(0, end);
            pending.erase(0, end + 1);
            return true;
        }
        char buffer[1 << 16];
        DWORD read = 0;
        if (!ReadFile(input, buffer, sizeof(buffer), &read, nullptr) || read == 0) {
            line.swap(pending);
            pending.clear();
            return !line.empty();
        }
        pending.append(buffer, read);
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2)
        return 2;
    const auto done = reinterpret_cast<HANDLE>(std::strtoull(argv[1], nullptr, 16));
    HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    std::string line;
    while (ReadLine(input, line)) {
        char *at = line.data();
        const auto window = reinterpret_cast<HWND>(std::strtoull(at, &at, 16));
        const auto message = UINT(std::strtoul(at, &at, 16));
        const auto wParam = WPARAM(std::strtoull(at, &at, 16));
        while (*at == ' ')
            ++at;
        std::wstring text;
        LPARAM lParam = 0;
        if (*at == 't') {
            for (++at; at[0] && at[1] && at[2] && at[3]; at += 4) {
                const char unit[5] = {at[0], at[1], at[2], at[3], 0};
                text += wchar_t(std::strtoul(unit, nullptr, 16));
            }
            lParam = reinterpret_cast<LPARAM>(text.c_str());
        } else {
            lParam = LPARAM(std::strtoull(at, nullptr, 16));
        }
        DWORD_PTR result = 0;
        const LRESULT sent
            = SendMessageTimeoutW(window, message, wParam, lParam, SMTO_NORMAL, 60000, &result);
        char answer[64];
        const int length = std::snprintf(answer, sizeof(answer), "%llx %d\n",
                                         static_cast<unsigned long long>(result), sent ? 1 : 0);
        DWORD written = 0;
        WriteFile(output, answer, DWORD(length), &written, nullptr);
        SetEvent(done);
    }
    return 0;
}
