// The catalogue of engineering units offered wherever a unit text is chosen for a scaled or
// calculated value: seventeen categories, each a language-text name and an ordered list of units;
// the last one is free (the user types the unit). The classes stay the categories' names; their
// data is one table.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace kx {

struct ScaleUnitRow {
    int textId;
    std::vector<const wchar_t*> units;
};

class IScaleUnit {
public:
    virtual ~IScaleUnit() = default;
    virtual int GetTextId() const = 0;
    // The language text of the category's text id.
    virtual std::wstring GetName() const = 0;
    // The unit at index; empty outside the list.
    virtual std::wstring GetUnit(int index) const = 0;
};

class AbsScaleUnit : public IScaleUnit {
public:
    int GetTextId() const override { return m_row.textId; }
    std::wstring GetName() const override;
    std::wstring GetUnit(int index) const override;

protected:
    explicit AbsScaleUnit(const ScaleUnitRow& row) : m_row(row) {}

private:
    const ScaleUnitRow& m_row;
};

// The rows in category order (CScaleUnitVoltage .. CScaleUnitOptional).
const std::vector<ScaleUnitRow>& ScaleUnitRows();

class CScaleUnitVoltage final : public AbsScaleUnit {
public:
    CScaleUnitVoltage() : AbsScaleUnit(ScaleUnitRows()[0]) {}
};
class CScaleUnitCurrent final : public AbsScaleUnit {
public:
    CScaleUnitCurrent() : AbsScaleUnit(ScaleUnitRows()[1]) {}
};
class CScaleUnitLength final : public AbsScaleUnit {
public:
    CScaleUnitLength() : AbsScaleUnit(ScaleUnitRows()[2]) {}
};
class CScaleUnitArea final : public AbsScaleUnit {
public:
    CScaleUnitArea() : AbsScaleUnit(ScaleUnitRows()[3]) {}
};
class CScaleUnitVolume final : public AbsScaleUnit {
public:
    CScaleUnitVolume() : AbsScaleUnit(ScaleUnitRows()[4]) {}
};
class CScaleUnitVelocity final : public AbsScaleUnit {
public:
    CScaleUnitVelocity() : AbsScaleUnit(ScaleUnitRows()[5]) {}
};
class CScaleUnitAcce final : public AbsScaleUnit {
public:
    CScaleUnitAcce() : AbsScaleUnit(ScaleUnitRows()[6]) {}
};
class CScaleUnitFreq final : public AbsScaleUnit {
public:
    CScaleUnitFreq() : AbsScaleUnit(ScaleUnitRows()[7]) {}
};
class CScaleUnitMass final : public AbsScaleUnit {
public:
    CScaleUnitMass() : AbsScaleUnit(ScaleUnitRows()[8]) {}
};
class CScaleUnitEnergy final : public AbsScaleUnit {
public:
    CScaleUnitEnergy() : AbsScaleUnit(ScaleUnitRows()[9]) {}
};
class CScaleUnitPressure final : public AbsScaleUnit {
public:
    CScaleUnitPressure() : AbsScaleUnit(ScaleUnitRows()[10]) {}
};
class CScaleUnitFlow final : public AbsScaleUnit {
public:
    CScaleUnitFlow() : AbsScaleUnit(ScaleUnitRows()[11]) {}
};
class CScaleUnitTemp final : public AbsScaleUnit {
public:
    CScaleUnitTemp() : AbsScaleUnit(ScaleUnitRows()[12]) {}
};
class CScaleUnitStrain final : public AbsScaleUnit {
public:
    CScaleUnitStrain() : AbsScaleUnit(ScaleUnitRows()[13]) {}
};
class CScaleUnitBright final : public AbsScaleUnit {
public:
    CScaleUnitBright() : AbsScaleUnit(ScaleUnitRows()[14]) {}
};
class CScaleUnitConcent final : public AbsScaleUnit {
public:
    CScaleUnitConcent() : AbsScaleUnit(ScaleUnitRows()[15]) {}
};
class CScaleUnitOptional final : public AbsScaleUnit {
public:
    CScaleUnitOptional() : AbsScaleUnit(ScaleUnitRows()[16]) {}
};

using ScaleUnitList = std::vector<std::unique_ptr<IScaleUnit>>;

// Appends one object of every category, in catalogue order.
void BuildScaleUnitList(ScaleUnitList& list);
// The category and unit index of the first unit equal to text (exact, case-sensitive); without
// one the last category (the free one), the unit index left as it was.
void FindUnitCategory(const ScaleUnitList& list, const std::wstring& text, int& category, int& unit);

}  // namespace kx
