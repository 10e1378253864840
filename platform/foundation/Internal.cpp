#include "foundation/Internal.h"

#include <QFile>

#include "foundation/CFCollections.h"

CFRef<CFDataRef> ReadWholeFile(const std::filesystem::path& file, CFStringRef* outError) {
    QFile in(file);
    const QByteArray bytes = in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    if (in.error() != QFile::NoError) {
        ReportError(outError, DescribeFileError(file, 0, in.errorString().toStdString()));
        return {};
    }
    return DataFromBytes({bytes.begin(), bytes.end()});
}

std::string_view BytesOf(CFDataRef data) {
    return {reinterpret_cast<const char*>(CFDataGetBytePtr(data)), static_cast<size_t>(CFDataGetLength(data))};
}

CFRef<CFDataRef> DataFromBytes(std::string_view bytes) {
    return AdoptCF(CFDataCreate(nullptr, reinterpret_cast<const UInt8*>(bytes.data()), std::ssize(bytes)));
}
