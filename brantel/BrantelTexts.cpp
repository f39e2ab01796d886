#include "brantel/BrantelTexts.h"

namespace kx {

// clang-format off
const RelabelRow kMainRelabelTable[] = {
    {1033, 1102, 1101},
    {1034, 1104, 1103},
    {1035, 1106, 1105},
    {1036, 1108, 1107},
    {1037, 1110, 1109},
    {1038, 1112, 1111},
    {1039, 1114, 1113},
    {1040, 1116, 1115},
    {1041, 1118, 1117},
    {1042, 1120, 1119},
    {1043, 1122, 1121},
    {1044, 1124, 1123},
    {1045, 1126, 1125},
    {1046, 1128, 1127},
    {1030, 1130, 1129},
    {1047, 1132, 1131},
    {1048, 1134, 1133},
    {1049, 1136, 1135},
    {1050, 1138, 1137},
    {1051, 1140, 1139},
    {1054, 1181, 1179},
    {1020, 1142, 1141},
    {1017, 1142, 1141},
    {1011, 1144, 1143},
    {1013, 1146, 1145},
    {1001, 1148, 1147},
    {1022, 1142, 1141},
    {1177, 1150, 1149},
    {1178, 1152, 1151},
    {1180, 1154, 1153},
    {1182, 1156, 1155},
    {1184, 1158, 1157},
    {1186, 1185, 1183},
    {1187, 1160, 1159},
    {1021, 1162, 1161},
    {kMsgSetFailed, 1302, 1301},
    {kMsgFormatTimedOut, 1304, 1303},
    {kMsgFormatNoReply, 1306, 1305},
    {kMsgCheckSettings, 1308, 1307},
    {kBrantelTableEnd, kBrantelTableEnd, kBrantelTableEnd},
};

const RelabelRow kUpdateRelabelTable[] = {
    {1194, 1130, 1129},
    {1056, 1164, 1163},
    {1192, 1166, 1165},
    {1193, 1168, 1167},
    {1195, 1110, 1109},
    {1196, 1114, 1113},
    {1053, 1170, 1169},
    {1055, 1172, 1171},
    {1203, 1174, 1173},
    {2, 1176, 1175},
    {1204, 1225, 1224},
    {1205, 1227, 1226},
    {1207, 1231, 1230},
    {1208, 1233, 1232},
    {1209, 1235, 1234},
    {1210, 1237, 1236},
    {1211, 1239, 1238},
    {1212, 1241, 1240},
    {1213, 1243, 1242},
    {1214, 1245, 1244},
    {1215, 1247, 1246},
    {1216, 1249, 1248},
    {1217, 1251, 1250},
    {1218, 1253, 1252},
    {1219, 1255, 1254},
    {1220, 1257, 1256},
    {1221, 1259, 1258},
    {1222, 1261, 1260},
    {1223, 1263, 1262},
    {kBrantelTableEnd, kBrantelTableEnd, kBrantelTableEnd},
};

const RelabelRow kMemoryNameTable[] = {
    {0, 1265, 1264},
    {0, 1267, 1266},
    {0, 1269, 1268},
    {kBrantelTableEnd, kBrantelTableEnd, kBrantelTableEnd},
};
// clang-format on

bool IsMainMessageId(int id) {
    return (id >= kMsgAreYouSure && id <= kMsgNowFormatting) ||
           (id >= kMsgSetFailed && id <= kMsgCheckSettings);
}

bool IsUpdateMessageId(int id) {
    return id >= kUpdFileFilter && id <= kUpdInsertDisk;
}

int RowString(const RelabelRow& row, int column) {
    return column == kBrantelJapanese ? row.japanese : row.english;
}

int RelabelString(const RelabelRow* table, int id, int column) {
    for (const RelabelRow* row = table; row->id != kBrantelTableEnd; ++row)
        if (row->id == id) return RowString(*row, column);
    return 0;
}

std::size_t RelabelRowCount(const RelabelRow* table) {
    std::size_t n = 0;
    while (table[n].id != kBrantelTableEnd) ++n;
    return n;
}

}  // namespace kx
