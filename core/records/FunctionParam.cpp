#include "core/records/FunctionParam.h"

namespace kx {

FunctionExtraRef::FunctionExtraRef(const FunctionExtraRef& other) {
    *this = other;
}

FunctionExtraRef& FunctionExtraRef::operator=(const FunctionExtraRef& other) {
    if (this == &other) return *this;
    if (other.m_owned) {
        Own(other.m_owned->Clone());
    } else {
        Borrow(other.m_borrowed);
    }
    return *this;
}

}  // namespace kx

stFunctionParam& stFunctionParam::operator=(const stFunctionParam& other) {
    if (this == &other) return *this;
    word1 = other.word1;
    word2 = other.word2;
    form = other.form;
    channel = other.channel;
    pos = other.pos;
    code = other.code;
    value = other.value;
    unit = other.unit;
    index2 = other.index2;
    binKind = other.binKind;
    binLength = other.binLength;
    binWord = other.binWord;
    binTrailer = other.binTrailer;
    packetSize = other.packetSize;
    rangeFirst = other.rangeFirst;
    rangeLast = other.rangeLast;
    binStorage = other.binStorage;
    const uint8_t* sourceBegin = other.binStorage.data();
    const uint8_t* sourceEnd = sourceBegin + other.binStorage.size();
    if (other.binBuffer && sourceBegin && other.binBuffer >= sourceBegin && other.binBuffer < sourceEnd) {
        // A buffer in the source's own storage: the copy points into its own.
        binBuffer = binStorage.data() + (other.binBuffer - sourceBegin);
    } else {
        binBuffer = other.binBuffer;  // the caller's memory, or none
    }
    binCapacity = other.binCapacity;
    position = other.position;
    ext1 = other.ext1;
    ext2 = other.ext2;
    freeRun = other.freeRun;
    int1 = other.int1;
    int2 = other.int2;
    int3 = other.int3;
    int4 = other.int4;
    int5 = other.int5;
    int6 = other.int6;
    int7 = other.int7;
    str1 = other.str1;
    str2 = other.str2;
    str3 = other.str3;
    str4 = other.str4;
    str5 = other.str5;
    str6 = other.str6;
    str7 = other.str7;
    str8 = other.str8;
    return *this;
}

bool AllocateBinaryBuffer(stFunctionParam& param) {
    if (param.binLength <= 0) return false;
    param.binStorage.assign(static_cast<size_t>(param.binLength), 0);
    param.binBuffer = param.binStorage.data();
    param.binCapacity = static_cast<uint32_t>(param.binLength);
    return true;
}
