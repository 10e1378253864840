// Plain values to and from property-list objects. The value classes add their own overloads.
#pragma once

#include <string>

#include "printing/PMTicket.h"
#include "support/AQVString.h"

CFRef<CFTypeRef> ToCFType(bool value);
CFRef<CFTypeRef> ToCFType(short value);
CFRef<CFTypeRef> ToCFType(unsigned short value);
CFRef<CFTypeRef> ToCFType(int value);
CFRef<CFTypeRef> ToCFType(long value);
CFRef<CFTypeRef> ToCFType(unsigned long value);
CFRef<CFTypeRef> ToCFType(double value);
CFRef<CFTypeRef> ToCFType(const char* value);
CFRef<CFTypeRef> ToCFType(const std::string& value);
CFRef<CFTypeRef> ToCFType(const AQVString& value);
// Arrays of numbers: [horizontal, vertical] and [top, left, bottom, right].
CFRef<CFTypeRef> ToCFType(const PMResolution& value);
CFRef<CFTypeRef> ToCFType(const PMRect& value);

// These answer false, and leave the output alone, for null, an object of another kind or a number that does not fit.
bool FromCFType(CFTypeRef object, bool* outValue);
bool FromCFType(CFTypeRef object, short* outValue);
bool FromCFType(CFTypeRef object, unsigned short* outValue);
bool FromCFType(CFTypeRef object, int* outValue);
bool FromCFType(CFTypeRef object, long* outValue);
bool FromCFType(CFTypeRef object, unsigned long* outValue);
bool FromCFType(CFTypeRef object, double* outValue);
bool FromCFType(CFTypeRef object, std::string* outValue);
bool FromCFType(CFTypeRef object, AQVString* outValue);
bool FromCFType(CFTypeRef object, PMResolution* outValue);
bool FromCFType(CFTypeRef object, PMRect* outValue);
