// The gateway window: builds the table of loggers at its creation and hands out a slot's objects.
#include "connections/AppGateway.h"

#include "connections/CommandLayer.h"
#include "connections/MasterTable.h"
#include "connections/SlaveTable.h"
#include "platform/AppMessages.h"

using namespace kx;

namespace {

constexpr size_t kScratchBytes = 4096;
constexpr std::array<int, 9> kDefaultCommandIds = {251, 2, 7, 172, 178, 173, 340, 341, kCommandIdEnd};
constexpr int kDefaultCommandCount = 8;

bool IsSlot(int slot) {
    return slot >= 0 && slot < kSlotCount;
}

}  // namespace

CAppGateway::CAppGateway(IMessagePort* owner, IConnectionView* view, IWindowPortFactory* ports,
                         ILinkFactory* links)
    : m_owner(owner), m_view(view), m_ports(ports), m_links(links), m_scratch(kScratchBytes) {}

CAppGateway::~CAppGateway() {
    if (m_port) m_port->Destroy();
    // A window that never existed still owns what it was given.
    OnDestroy();
    m_port.reset();
}

bool CAppGateway::Create() {
    if (!m_ports || m_port) return false;
    m_port = m_ports->MakePort(*this, m_owner);
    if (m_port && m_port->Create(L"AppGateway", nullptr, kChildWindowId)) return true;
    m_port.reset();
    return false;
}

intptr_t CAppGateway::OnWindowMessage(uint32_t message, uintptr_t, intptr_t, bool& handled) {
    switch (message) {
        case kWmCreate:
            handled = true;
            return OnCreate();
        case kWmDestroy:
            // The default procedure still sees it; the objects go with the gateway object.
            handled = false;
            return 0;
        default:
            handled = false;
            return 0;
    }
}

int CAppGateway::OnCreate() {
    auto table = std::make_unique<CMasterTable>(m_owner, m_view, m_ports, m_links);
    table->m_defaultCommandIds = kDefaultCommandIds;
    table->m_defaultCommandCount = kDefaultCommandCount;
    m_table = std::move(table);
    return 0;
}

void CAppGateway::OnDestroy() {
    m_scratch.clear();
    m_scratch.shrink_to_fit();
    if (m_table) {
        m_table->StopWorker();
        m_table.reset();
    }
    for (auto& object : m_slotObjects) object.reset();
}

CSlaveTable* CAppGateway::GetSlaveTable(int slot) const {
    if (!IsSlot(slot) || !m_table) return nullptr;
    return m_table->GetSlaveTable(slot);
}

CSettingParam* CAppGateway::GetSettingParam(int slot) const {
    if (GetSlaveTable(slot) == nullptr) return nullptr;
    return m_table->GetSettingParam(slot);
}

ISlaveCommandLayer* CAppGateway::GetCommandLayer(int slot) const {
    CSlaveTable* window = GetSlaveTable(slot);
    return window ? window->GetSlaveCommand() : nullptr;
}

CSlaveCommand* CAppGateway::GetSlaveCommand(int slot) const {
    // Only a model's own command layer has a CSlaveCommand; the built-in basic one has none.
    auto* layer = dynamic_cast<CCommandLayer*>(GetCommandLayer(slot));
    return layer ? layer->Command() : nullptr;
}

ITmpFileCtrl* CAppGateway::GetTmpFileCtrlEx(int slot) const {
    CSlaveTable* window = GetSlaveTable(slot);
    return window ? window->GetTmpFileCtrl(0) : nullptr;
}

void CAppGateway::EndSlotRecording(int slot) {
    if (ITmpFileCtrl* controller = GetTmpFileCtrlEx(slot)) controller->EndRecordingAndRename();
}

CDataEx* CAppGateway::QueryDocument() {
    if (!m_table || !m_table->Owner()) return m_document;
    // The receiver overwrites the word, which first holds the asker.
    void* word = this;
    m_table->Owner()->Send(WM_APP_GET_DOCUMENT, 0, reinterpret_cast<intptr_t>(&word));
    m_document = static_cast<CDataEx*>(word == this ? nullptr : word);
    return m_document;
}

void CAppGateway::SetSlotObject(int slot, std::unique_ptr<IGatewaySlotObject> object) {
    if (IsSlot(slot)) m_slotObjects[static_cast<size_t>(slot)] = std::move(object);
}

IGatewaySlotObject* CAppGateway::GetSlotObject(int slot) const {
    return IsSlot(slot) ? m_slotObjects[static_cast<size_t>(slot)].get() : nullptr;
}

int GetDataItemSize(int kind) {
    if (kind == 4) return 16;
    if (kind == 12) return 0;
    if ((kind >= 1 && kind <= 3) || (kind >= 5 && kind <= 11)) return 4;
    return 16;
}
