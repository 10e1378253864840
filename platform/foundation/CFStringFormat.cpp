// Strings from values, and numbers from strings, whatever the user's locale.
#include <algorithm>
#include <clocale>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "foundation/CFString.h"

namespace {

// Puts this thread in the "C" locale.
class NeutralLocale {
public:
    // uselocale changes the calling thread alone, so other threads keep the user's locale. The
    // neutral locale is made once and kept for the life of the process.
    NeutralLocale() {
        static const locale_t neutral = newlocale(LC_ALL_MASK, "C", nullptr);
        fPrevious = uselocale(neutral);
    }
    ~NeutralLocale() { uselocale(fPrevious); }
    // A copy would put the previous locale back a second time.
    NeutralLocale(const NeutralLocale&) = delete;
    NeutralLocale& operator=(const NeutralLocale&) = delete;

private:
    locale_t fPrevious;
};

// Takes the leading characters that are among `wanted` (ASCII) off `text`.
std::string TakeWhile(std::u16string_view& text, std::u16string_view wanted) {
    // Where everything is wanted, find_first_not_of gives npos and substr takes the whole text.
    // With digits wanted, "08.3f" yields "08" and leaves ".3f".
    const std::u16string_view taken = text.substr(0, text.find_first_not_of(wanted));
    text.remove_prefix(taken.size());
    return {taken.begin(), taken.end()};
}

// Stopping at other characters keeps the C library from reading "nan", "inf" or hexadecimal.
std::string LeadingNumber(CFStringRef string) {
    std::u16string_view text = CFStringGetView(string);
    // This only bounds what the C library sees, which then stops by itself: "12-3" passes whole
    // and reads as 12, while "0x1F" is cut to "0".
    return TakeWhile(text, u" \t\r\n+-.0123456789eE");
}

// Walks the format once from left to right, rebuilds each conversion as a narrow printf
// specification and lets snprintf print it. The format's characters must outlive the formatter,
// which holds only a view of them.
class Formatter {
public:
    Formatter(std::u16string_view format, std::va_list& arguments) : fRest(format), fArguments(arguments) {}

    std::u16string Format() {
        const NeutralLocale neutral;
        for (size_t percent; (percent = fRest.find(u'%')) != fRest.npos;) {
            fResult += fRest.substr(0, percent);
            fRest.remove_prefix(percent + 1);
            const std::u16string_view afterPercent = fRest;
            // A failed Convert may have consumed part of the text, so the rest is set back to just
            // after the percent sign: "%y" comes out as "%y".
            if (!Convert()) {
                fResult += u'%';
                fRest = afterPercent;
            }
        }
        return fResult += fRest;
    }

private:
    bool Take(UniChar wanted) {
        if (!fRest.starts_with(wanted)) return false;
        fRest.remove_prefix(1);
        return true;
    }

    std::string TakeCount() {
        // A '*' takes its number from the arguments. A negative width turns into the '-' flag and
        // a width, as printf has it: -5 gives "-5".
        return Take(u'*') ? std::to_string(va_arg(fArguments, int)) : TakeWhile(fRest, u"0123456789");
    }

    // False for what is no conversion, %n among them: that stays in the text as it stands.
    bool Convert() {
        std::string options = TakeWhile(fRest, u"-+ #0");
        options += TakeCount();
        if (Take(u'.')) {
            const std::string precision = TakeCount();
            // A negative precision counts as none given, while an empty one keeps its dot and
            // means zero.
            if (!precision.starts_with('-')) options += '.' + precision;
        }
        const std::string size = TakeWhile(fRest, u"hlqjztL");
        // The format ended inside a conversion, as in "50%".
        if (fRest.empty()) return false;
        const UniChar conversion = fRest.front();
        fRest.remove_prefix(1);

        const auto isOneOf = [&](std::u16string_view set) { return set.find(conversion) != set.npos; };
        // Called only once the conversion is known to be an ASCII letter, so the narrowing to char
        // loses nothing.
        const auto spec = [&](const std::string& length) { return '%' + options + length + char(conversion); };
        if (conversion == u'%') {
            fResult += u'%';
        } else if (conversion == u'@') {
            // Flags, width and precision have no effect here.
            fResult += CFStringGetView(CFCast<CFStringRef>(va_arg(fArguments, CFTypeRef)));
        } else if (isOneOf(u"diuoxX")) {
            // char and short arrive promoted to int. The length stays in the specification, so
            // snprintf narrows the value: %hhd prints 300 as 44.
            if (size.empty() || size == "h" || size == "hh") {
                Print<int>(spec(size));
            } else if (size == "ll" || size == "q" || size == "j") {
                Print<long long>(spec("ll"));
            } else {
                // What is left, such as l, z and t, is as wide as long on Linux.
                Print<long>(spec("l"));
            }
        } else if (isOneOf(u"fFeEgGaA")) {
            // A float arrives as a double, so only L changes the type that is read.
            size == "L" ? Print<long double>(spec(size)) : Print<double>(spec(""));
        } else if (conversion == u'c') {
            Print<int>(spec(""));
        } else if (isOneOf(u"sp")) {
            Print<const char*>(spec(""));
        } else {
            return false;
        }
        return true;
    }

    // Value must be the type that the argument has after promotion, and must match the
    // specification.
    template <class Value>
    void Print(const std::string& spec) {
        // Read once, since va_arg moves on, and printed twice: the first pass measures, the second
        // writes. 42 with "%5d" measures 5.
        const Value value = va_arg(fArguments, Value);
        std::string text(std::max(0, std::snprintf(nullptr, 0, spec.c_str(), value)), '\0');
        // The extra one is for the terminating zero, which lands on the string's own terminator.
        std::snprintf(text.data(), text.size() + 1, spec.c_str(), value);
        fResult += CFStringGetView(CFStringFromUTF8(text).Get());
    }

    std::u16string_view fRest;
    // A reference, so that each va_arg goes on from where the last one stopped, whichever method
    // made it.
    std::va_list& fArguments;
    std::u16string fResult;
};

}  // namespace

CFStringRef CFStringCreateWithFormat(CFAllocatorRef, CFDictionaryRef, CFStringRef format, ...) {
    std::va_list arguments;
    va_start(arguments, format);
    const std::u16string text = Formatter(CFStringGetView(format), arguments).Format();
    va_end(arguments);
    return CFStringCreateWithCharacters(nullptr, text.data(), std::ssize(text));
}

SInt32 CFStringGetIntValue(CFStringRef string) {
    using Limits = std::numeric_limits<SInt32>;
    // strtoll itself saturates at the limits of long long, and the clamp narrows that to 32 bits:
    // "9999999999" gives 2147483647.
    return static_cast<SInt32>(
        std::clamp<long long>(std::strtoll(LeadingNumber(string).c_str(), nullptr, 10), Limits::min(), Limits::max()));
}

double CFStringGetDoubleValue(CFStringRef string) {
    // Without this, a locale with a decimal comma would read "1.5" as 1.
    const NeutralLocale neutral;
    return std::strtod(LeadingNumber(string).c_str(), nullptr);
}
