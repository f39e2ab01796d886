// The settings objects by model id: the one place that names every model class.
#include <memory>

#include "settings/SettingParam.h"
#include "settings/SettingParamModels.h"
#include "vocabulary/Codes.h"

using namespace kx;

// Never returns null: an id without a case of its own gets the plain CSettingParam. Ids that share
// a case share a class, so the class alone can't tell Arvex from Dulvo or Istel from Jorvan. The
// object comes back before Init, which the two callers below run themselves.
std::unique_ptr<CSettingParam> CSettingParam::CreateForModel(int32_t modelId) {
    switch (modelId) {
        case kModelArvex:
        case kModelDulvo:
            return std::make_unique<CSettingParamArvex>();
        case kModelHovra:
            return std::make_unique<CSettingParamHovra>();
        case kModelBortz:
            return std::make_unique<CSettingParamBortz>();
        case kModelErmak:
            return std::make_unique<CSettingParamErmak>();
        case kModelIstel:
        case kModelJorvan:
            return std::make_unique<CSettingParamIstel>();
        case kModelLumsar:
            return std::make_unique<CSettingParamLumsar>();
        case kModelCimra:
            return std::make_unique<CSettingParamCimra>();
        case kModelFenzu:
            return std::make_unique<CSettingParamFenzu>();
        default:
            return std::make_unique<CSettingParam>();  // 0, Kelmar (both forms), unknown ids
    }
}

// Ownership passes to the caller as a bare pointer, to be given back through DeleteFactory. Until
// release, the unique_ptr frees the object if logging or Init throws.
CSettingParam* CSettingParam::Factory(stDeviceInfo& info) {
    std::unique_ptr<CSettingParam> obj = CreateForModel(info.modelId);
    obj->DebugLog(L"CSettingParam::Factory(" + obj->ModelName(info.modelId) + L")");
    obj->Init(info);  // an object without units is still handed out
    return obj.release();
}

CSettingParam* CSettingParam::FactoryCopy(const CSettingParam* source) {
    if (!source || !source->m_record) return nullptr;
    const stDeviceSetting& src = *source->m_record;
    std::unique_ptr<CSettingParam> obj = CreateForModel(src.modelId);
    obj->DebugLog(L"CSettingParam::FactoryCopy(" + obj->ModelName(src.modelId) + L")");
    // Init takes a non-const reference, so it gets a local copy and the source record stays
    // untouched.
    stDeviceInfo info = src.deviceInfo;
    obj->Init(info);
    stDeviceSetting& rec = *obj->m_record;
    if (rec.dualWord[1] != 0) rec.dualWord[1] = 0;
    obj->sourceObject = source;
    // The source's own counts and slot go in after Init so that they win over whatever Init put in
    // the record.
    rec.modelId = src.modelId;
    rec.unitCount = src.unitCount;
    rec.channelCount = src.channelCount;
    rec.infoChannelCount = src.infoChannelCount;
    rec.logicChannelCount = src.logicChannelCount;
    rec.pulseChannelCount = src.pulseChannelCount;
    rec.deviceInfo = src.deviceInfo;
    rec.slotNumber = src.slotNumber;
    rec.Body() = src.Body();
    obj->auxWord = source->auxWord;
    obj->revolutionDisplay = source->revolutionDisplay;
    if (obj.get() != source) {
        obj->calcEntries = source->calcEntries;
        obj->calcChannels = source->calcChannels;
    }
    obj->CopyAllFrom(*source);
    return obj.release();
}

// Null is accepted. The log line comes first because it reads the model id from the object about
// to be deleted.
void CSettingParam::DeleteFactory(CSettingParam* obj) {
    if (!obj) return;
    obj->DebugLog(L"CSettingParam::DeleteFactory(" + obj->ModelName(obj->GetModelId()) + L")");
    delete obj;
}
