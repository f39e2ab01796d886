/*
 * Copies a channel record field by field for its copy constructor, its assignment and CopyFrom.
 * The scale pointer is left out on purpose: the copy constructor and CopyFrom share it themselves,
 * while assignment keeps the target's.
 */
#include "core/records/ChannelRecords.h"

// A field added to the record needs a line here as well. Without it a copy-constructed record has
// the field's default and an assigned one keeps its old value, with no error from the compiler.
void stChannelSetting::AssignFields(const stChannelSetting& o) {
    inputType = o.inputType;
    channelWord = o.channelWord;
    range = o.range;
    tempInput = o.tempInput;
    tempRange = o.tempRange;
    filter = o.filter;
    autoZeroPoint = o.autoZeroPoint;
    pulseFunction = o.pulseFunction;
    pulseWord = o.pulseWord;
    pulseSlope = o.pulseSlope;
    pulseFilter = o.pulseFilter;
    logicFilter = o.logicFilter;
    revolutionCount = o.revolutionCount;
    sensor = o.sensor;
    hpf = o.hpf;
    sensitivity = o.sensitivity;
    appliedCurrent = o.appliedCurrent;
    mic = o.mic;
    tedsFlag = o.tedsFlag;
    sensorText[0] = o.sensorText[0];
    sensorText[1] = o.sensorText[1];
    sensorBytes[0] = o.sensorBytes[0];
    sensorBytes[1] = o.sensorBytes[1];
    sensorShort = o.sensorShort;
    // Plain arrays cannot be assigned whole, so the pairs go element by element, index to index;
    // spans keep their (upper, lower) order.
    for (int i = 0; i < 2; ++i) {
        span[i] = o.span[i];
        tempSpan[i] = o.tempSpan[i];
        pulseSpan[i] = o.pulseSpan[i];
        trig[i] = o.trig[i];
        pulseTrig[i] = o.pulseTrig[i];
        logicTrig[i] = o.logicTrig[i];
        calcSourcePos[i] = o.calcSourcePos[i];
    }
    scalingFunction = o.scalingFunction;
    scaling = o.scaling;
    scalingWord = o.scalingWord;
    pulseScalingFunction = o.pulseScalingFunction;
    pulseScaling = o.pulseScaling;
    alarm = o.alarm;
    pulseAlarm = o.pulseAlarm;
    logicAlarm = o.logicAlarm;
    calc = o.calc;
    for (int i = 0; i < 5; ++i) setupBlock[i] = o.setupBlock[i];
    // Assigning the struct copies its 16-byte array too, so this needs no loop.
    channelBlock = o.channelBlock;
    color = o.color;
    colorFlag = o.colorFlag;
    colorWord = o.colorWord;
    pulseColor = o.pulseColor;
    logicColor = o.logicColor;
    lpColorFlag = o.lpColorFlag;
    lpColorWord = o.lpColorWord;
    annotation = o.annotation;
    logicAnnotation = o.logicAnnotation;
    pulseAnnotation = o.pulseAnnotation;
    output = o.output;  // clones the generator: never two owners
    outputValue = o.outputValue;
    acVolt.CopyValues(o.acVolt);
    acPowf.CopyValues(o.acPowf);
    calcSourceSlot = o.calcSourceSlot;
    calcSourceSub = o.calcSourceSub;
    // Positions and vernier pass through Get and Set, so what is carried over is the value Get
    // returns.
    xyPositionA.Set(o.xyPositionA.Get());
    xyPositionB.Set(o.xyPositionB.Get());
    vernier.Set(o.vernier.Get());
}
