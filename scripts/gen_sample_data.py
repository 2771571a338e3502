#!/usr/bin/env python3
"""Writes the shipped sample standards (示例数据) as SQL text.

Output, checked in beside this script's other results (the build never runs it):
  data/system/40_sample_dictionaries.sql   resources, material and machine data, mixes, regions, fee standards
  data/system/50_sample_indicators.sql     ZBFL1, ZBFL4, ZBFL5, DEZHStart
  data/library/fid<FID>_*.sql              the quotas of the five shipped libraries (no chapter rows: the
                                           chapters come with the template of the library's kind; the
                                           composite index library replaces its template's chapter rows
                                           by the same rows with their quota counts)

Every value here is invented for illustration. Values that the program derives from other rows are derived
here by the same rules, so that the shipped text agrees with what the program computes:
  - a quota's base price DE999 (and its row 999) = FORMAT(SUM(consumption × library price), "0") over its
    other rows, halves away from zero; the library's prices are the dictionary's;
  - a machine's KBValue = FORMAT(DE3 × labour price (rounded to 4 decimals) + DE263 × price of 263 + … +
    DE269 × price of 269, "0.00"), its quota price = DEBBValue + KBValue; the labour price is that of code 3,
    for ship machines (remainder 955 to 971) the unit-price file's default "船舶工日单价", for the diver (985)
    its default "潜水人工单价";
  - SJValue of a road-maintenance fee and vehicle tax row = (JE_tm_YL × t_YL × m_y + JE_ty_SJ × t_SJ) /
    Works_y, "0.00".

Run from the repository root: python3 scripts/gen_sample_data.py
"""

from decimal import Decimal, ROUND_HALF_UP
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def fmt(x, places):
    """FORMAT with a mask of `places` decimals: halves away from zero on the value written with 15 digits."""
    d = Decimal(format(x, ".15g")).quantize(Decimal(1).scaleb(-places), rounding=ROUND_HALF_UP)
    return float(d)


def lit(v):
    if v is None:
        return "NULL"
    if isinstance(v, bool):
        return "1" if v else "0"
    if isinstance(v, int):
        return str(v)
    if isinstance(v, float):
        s = format(v, ".15g")
        if "e" in s:
            s = format(Decimal(s), "f")
        return s
    return "'" + str(v).replace("'", "''") + "'"


def insert(table, cols, vals, verb="INSERT"):
    return '%s INTO "%s" (%s) VALUES (%s);' % (
        verb, table, ", ".join('"%s"' % c for c in cols), ", ".join(lit(v) for v in vals))


# Default labour prices of ship crews and divers of a new unit-price file ("船舶工日单价", "潜水人工单价").
SHIP_LABOUR = 0.0

DIVER_LABOUR = 0.0

# ---------------------------------------------------------------------------------------------------------
# Resources: code, name, unit, quota base price, key material.
RESOURCES = [
    (1, "人工", "工日", 16.02, 0),
    (2, "技术工", "工日", 128.5, 0),
    (3, "机械工", "工日", 16.02, 0),
    (10, "原木", "m3", 1350, 0),
    (11, "锯材", "m3", 1680, 1),
    (16, "光圆钢筋", "t", 4350, 1),
    (17, "带肋钢筋", "t", 4420, 1),
    (18, "钢绞线", "t", 6200, 1),
    (20, "型钢", "t", 4600, 0),
    (23, "钢板", "t", 4800, 0),
    (25, "钢材（综合）", "t", 4700, 0),
    (28, "铁件", "kg", 5.6, 0),
    (30, "模板（综合）", "kg", 5.2, 0),
    (31, "32.5级水泥", "t", 320, 1),
    (33, "组合钢模板", "kg", 5.4, 0),
    (34, "钢支撑", "kg", 5.0, 0),
    (46, "石油沥青", "t", 4300, 1),
    (47, "沥青（综合）", "t", 4500, 0),
    (48, "改性沥青", "t", 5200, 1),
    (50, "五金（综合）", "kg", 6.1, 0),
    (52, "铁钉", "kg", 6.3, 0),
    (53, "铁丝", "kg", 6.0, 0),
    (60, "电焊条", "kg", 7.2, 0),
    (65, "钢丝绳", "kg", 8.5, 0),
    (73, "爆破材料（综合）", "kg", 11.5, 0),
    (74, "硝铵炸药", "kg", 12.0, 0),
    (75, "非电毫秒雷管", "个", 3.2, 0),
    (72, "导爆索", "m", 2.6, 0),
    (110, "波形钢板", "t", 6800, 0),
    (120, "铝合金标志板", "m2", 320, 0),
    (152, "涂料（综合）", "kg", 14.0, 0),
    (153, "调和漆", "kg", 16.5, 0),
    (154, "热熔反光涂料", "kg", 9.8, 0),
    (158, "土工布", "m2", 6.5, 0),
    (159, "土工格栅", "m2", 11.0, 0),
    (165, "防水材料（综合）", "m2", 28.0, 0),
    (166, "防水卷材", "m2", 30.0, 0),
    (169, "土工膜", "m2", 9.0, 0),
    (240, "水泥（综合）", "t", 420, 0),
    (242, "32.5级水泥（散装）", "t", 380, 1),
    (243, "42.5级水泥", "t", 430, 1),
    (244, "52.5级水泥", "t", 480, 1),
    (260, "黏土", "m3", 12.0, 0),
    # The fuel, energy and water of the machine shifts, one code per column DE263 to DE269 of the machine-shift
    # quotas, in the order the machine pane captions those columns.
    (263, "重油", "kg", 4.2, 0),
    (264, "汽油", "kg", 8.9, 0),
    (265, "柴油", "kg", 7.6, 0),
    (266, "煤", "t", 680, 0),
    (267, "电", "kW·h", 0.85, 0),
    (268, "水", "m3", 2.8, 0),
    (269, "木柴", "kg", 0.6, 0),
    (278, "矿粉", "t", 150, 0),
    (51, "中（粗）砂", "m3", 60.0, 0),
    (285, "中砂", "m3", 95.0, 0),
    (286, "细砂", "m3", 88.0, 0),
    (287, "砂砾", "m3", 62.0, 0),
    (289, "砂（综合）", "m3", 90.0, 0),
    (300, "砾石（2cm）", "m3", 72.0, 0),
    (301, "砾石（4cm）", "m3", 68.0, 0),
    (305, "片石", "m3", 60.0, 0),
    (311, "块石", "m3", 78.0, 0),
    (313, "粗料石", "m3", 120.0, 0),
    (320, "碎石（2cm）", "m3", 85.0, 0),
    (321, "碎石（4cm）", "m3", 80.0, 0),
    (325, "碎（砾）石（综合）", "m3", 80.0, 0),
    (326, "石屑", "m3", 55.0, 0),
    (343, "粉煤灰", "t", 110, 0),
    (345, "石灰（综合）", "t", 290, 0),
    (346, "生石灰", "t", 300, 0),
    (347, "消石灰", "t", 280, 0),
    (391, "其他材料费", "元", 1, 0),
    (392, "设备摊销费", "元", 1, 0),
    (393, "辅助生产间接费", "元", 1, 0),
    (394, "不计价材料费", "元", 0, 0),
    (400, "其他机械使用费", "元", 1, 0),
    (998, "小型机具使用费", "元", 1, 0),
    (999, "定额基价", "元", 1, 0),
    (1031, "钢纤维", "kg", 7.8, 0),
]

# Machines: code, name, DEBBValue (fixed part per shift), DE3 (crew days), fuel and energy per shift.
MACHINES = [
    (403, "75kW以内履带式推土机", 160.00, 2, {265: 55.0}),
    (408, "135kW以内履带式推土机", 512.60, 2, {265: 76.2}),
    (421, "120kW以内自行式平地机", 488.10, 2, {265: 64.3}),
    (436, "1.0m3以内单斗挖掘机", 260.00, 2, {265: 60.0}),
    (437, "2.0m3以内履带式单斗挖掘机", 760.40, 2, {265: 98.1}),
    (445, "12～15t光轮压路机", 182.50, 1, {265: 36.2}),
    (451, "20t以内振动压路机", 562.90, 2, {265: 67.0}),
    (460, "300t/h以内稳定土厂拌设备", 1105.30, 3, {267: 412.0}),
    (466, "235kW以内稳定土拌和机", 980.20, 2, {265: 118.5}),
    (480, "8t以内自卸汽车", 110.00, 1, {264: 40.0}),
    (501, "250L以内混凝土搅拌机", 25.00, 1, {267: 25.0}),
    (482, "15t以内自卸汽车", 392.80, 1, {265: 58.9}),
    (505, "6000L以内洒水汽车", 248.60, 1, {264: 38.4}),
    (520, "4000L以内沥青洒布车", 312.70, 2, {264: 42.0}),
    (530, "160t/h以内沥青混合料拌和设备", 4520.00, 6, {263: 1650.0, 267: 1530.0}),
    (535, "12.5m以内沥青混合料摊铺机", 2810.50, 2, {265: 98.6}),
    (561, "250L以内强制式混凝土搅拌机", 58.30, 1, {267: 32.4}),
    (565, "500L以内强制式混凝土搅拌机", 96.80, 1, {267: 61.8}),
    (580, "60m3/h以内混凝土输送泵", 918.40, 2, {267: 265.0}),
    (600, "25t以内汽车式起重机", 785.20, 2, {265: 52.3}),
    (610, "40t以内履带式起重机", 1120.60, 2, {265: 60.1}),
    (620, "250×400颚式破碎机", 112.40, 1, {267: 128.0}),
    (640, "φ1.5m以内回旋钻机", 520.30, 3, {267: 240.0}),
    (660, "32kVA以内交流电弧焊机", 18.20, 1, {267: 96.5}),
    (670, "9m3/min以内机动空气压缩机", 236.10, 1, {265: 52.9}),
    (690, "φ100mm以内电动多级水泵", 28.60, 1, {267: 180.0}),
    (700, "1t/h以内蒸汽养护锅炉", 86.40, 1, {266: 0.52, 268: 6.0}),
    (715, "1t以内沥青加热锅", 21.30, 1, {269: 92.0}),
    (960, "200t以内工程驳船", 610.80, 2, {}),
    (965, "294kW以内内燃拖轮", 1380.20, 4, {265: 168.0}),
    (985, "潜水设备", 160.50, 2, {}),
    (1482, "20t以内自卸汽车", 470.30, 1, {265: 68.2}),
]

# Machines and vessels of the road-maintenance fee and vehicle tax standard 8:
# JXCode, JE_tm_YL, JE_ty_SJ, t_YL, t_SJ, m_y, Works_y.
MACHINE_TAXES = [
    (480, 150, 48, 8, 8, 12, 240),
    (482, 150, 48, 15, 15, 12, 240),
    (505, 150, 48, 6, 10, 12, 220),
    (520, 150, 48, 6, 8, 12, 200),
    (600, 150, 60, 25, 25, 12, 210),
    (960, 40, 30, 200, 200, 12, 180),
    (965, 40, 30, 80, 80, 12, 200),
    (1482, 150, 48, 20, 20, 12, 240),
]

PRICE = {r[0]: float(r[3]) for r in RESOURCES}
UNIT = {r[0]: r[2] for r in RESOURCES}
NAME = {r[0]: r[1] for r in RESOURCES}


def machine_labour_price(code):
    m = code % 1000
    if 955 <= m <= 971:
        return SHIP_LABOUR
    if m == 985:
        return DIVER_LABOUR
    return PRICE[3]


DEJX = {}
for code, name, debb, de3, fuel in MACHINES:
    kb = fmt(de3 * machine_labour_price(code), 4)
    for c in range(263, 270):
        kb += fuel.get(c, 0) * PRICE[c]
    kb = fmt(kb, 2)
    DEJX[code] = (debb, kb, de3, fuel)
    PRICE[code] = fmt(debb + kb, 2)
    UNIT[code] = "台班"
    NAME[code] = name


# ---------------------------------------------------------------------------------------------------------
# Quota libraries.
class Library:
    def __init__(self, fid, kind, stem):
        self.fid, self.kind, self.stem = fid, kind, stem
        self.sections = []  # (code, name, parent, serial)
        self.quotas = []  # (code, name, unit, {rcj: value})
        self.tips = {}  # section -> (context, note)

    def section(self, code, name, parent, serial, context=None, note=""):
        self.sections.append((code, name, parent, serial))
        if context is not None:
            self.tips[code] = (context, note)

    def quota(self, code, name, unit, cons):
        self.quotas.append((code, name, unit, dict(cons)))


def with_mix(own, mix, amount):
    """The consumption of a structure quota: its own rows plus amount units of a mix's materials (3 decimals)."""
    cons = dict(own)
    for rcj, v in MIX[mix][2].items():
        cons[rcj] = fmt(cons.get(rcj, 0) + v * amount, 3)
    return cons


# Mixes of library 1 per cubic metre: code, name, short text, materials.
MIX = {
    4116001: ("M5水泥砂浆", "M5", {242: 0.218, 285: 1.12, 268: 0.27}),
    4116002: ("M7.5水泥砂浆", "M7.5", {242: 0.266, 285: 1.09, 268: 0.27}),
    4116003: ("M10水泥砂浆", "M10", {242: 0.311, 285: 1.07, 268: 0.27}),
    4117001: ("C15普通混凝土（碎石最大粒径40mm）", "C15-40", {242: 0.261, 285: 0.51, 321: 0.85, 268: 0.18}),
    4117002: ("C20普通混凝土（碎石最大粒径40mm）", "C20-40", {242: 0.300, 285: 0.48, 321: 0.86, 268: 0.18}),
    4117003: ("C25普通混凝土（碎石最大粒径40mm）", "C25-40", {243: 0.322, 286: 0.46, 321: 0.84, 268: 0.18}),
    4117004: ("C30普通混凝土（碎石最大粒径20mm）", "C30-20", {243: 0.372, 286: 0.44, 320: 0.82, 268: 0.19}),
    4117005: ("C40普通混凝土（碎石最大粒径20mm）", "C40-20", {244: 0.430, 286: 0.40, 320: 0.82, 268: 0.19}),
    4117006: ("C25水下混凝土（碎石最大粒径20mm）", "水下C25-20", {243: 0.410, 285: 0.52, 320: 0.80, 268: 0.20}),
}

# DEPB_SJ rows: structure quota -> [(mix, RGWork, amount)]; the quota consumes amount × the mix's materials.
DEPB_SJ = {}
# DEPB_HL rows: stabilised-soil quota -> [(material, content)]
DEPB_HL = {}

CHAPTERS = {
    1: [(1, "第一章 路基工程"), (2, "第二章 路面工程"), (3, "第三章 隧道工程"), (4, "第四章 桥涵工程"),
        (5, "第五章 交通工程及沿线设施"), (6, "第六章 临时工程"), (7, "第七章 材料采集及加工"), (8, "第八章 材料运输")],
    3: [(1, "第一章 路基工程"), (2, "第二章 路面工程"), (3, "第三章 隧道工程"), (4, "第四章 桥涵工程"),
        (5, "第五章 其他工程")],
    5: [(1, "第一章 路基工程"), (2, "第二章 路面工程"), (3, "第三章 桥梁涵洞工程")],
    7: [(1, "第一章 分地区路线综合指标"), (2, "第二章 路线综合指标")],
}


def budget_library():
    L = Library(1, 1, "sample_budget_library")

    def structure(code, name, unit, own, mixes):
        cons = dict(own)
        for mix, rg, amount in mixes:
            for rcj, v in MIX[mix][2].items():
                cons[rcj] = fmt(cons.get(rcj, 0) + v * amount, 3)
        DEPB_SJ[code] = mixes
        L.quota(code, name, unit, cons)

    # Chapter 1: roadbed.
    L.section(1001, "第一节 人工土石方", 1, 1, "挖、装、运、卸土方，整修边坡；开炸、清运石方。", "运距按平均运距计算。")
    for i, (soil, lab) in enumerate([("松土", 142.6), ("普通土", 181.1), ("硬土", 236.4)]):
        L.quota(1001001 + i, "人工挖运%s（第一个20m）" % soil, "1000m3", {1: lab})
    L.quota(1001004, "人工挖运土方 每增运10m", "1000m3", {1: 18.3})
    L.quota(1001005, "人工开炸次坚石", "1000m3", {1: 420.5, 74: 190.0, 75: 280.0, 72: 320.0, 391: 12.5})
    L.section(1002, "第二节 机械土石方", 1, 2, "推、挖、装、运、卸土方，空回，整修。", "")
    L.quota(1002001, "75kW以内推土机推运普通土（第一个20m）", "1000m3", {1: 4.5, 403: 1.93})
    L.quota(1002002, "135kW以内推土机推运普通土（第一个20m）", "1000m3", {1: 4.5, 408: 1.12})
    L.quota(1002003, "1.0m3以内挖掘机挖装普通土", "1000m3", {1: 4.5, 403: 0.31, 436: 2.31})
    L.quota(1002004, "2.0m3以内挖掘机挖装普通土", "1000m3", {1: 4.5, 403: 0.22, 437: 1.24})
    L.quota(1002005, "8t以内自卸汽车运土（第一个1km）", "1000m3", {480: 8.76})
    L.quota(1002006, "15t以内自卸汽车运土（第一个1km）", "1000m3", {482: 5.21})
    L.quota(1002007, "15t以内自卸汽车运土 每增运0.5km", "1000m3", {482: 0.62})
    L.quota(1002008, "20t以内自卸汽车运土（第一个1km）", "1000m3", {1482: 4.18})
    L.quota(1002009, "填方路基 20t以内振动压路机碾压", "1000m3", {1: 3.0, 403: 1.18, 421: 1.52, 451: 2.76, 505: 0.8, 268: 12.0})
    L.section(1003, "第三节 排水工程", 1, 3, "挖基、铺垫层、砌筑、勾缝、养生。", "")
    structure(1003001, "M7.5浆砌片石边沟、排水沟", "10m3", {1: 10.8, 305: 11.5, 268: 1.2, 561: 0.13, 391: 3.2}, [(4116002, 0, 3.5)])
    structure(1003002, "现浇C20混凝土边沟", "10m3", {1: 16.3, 11: 0.02, 33: 38.0, 268: 8.0, 561: 0.4, 998: 8.6}, [(4117002, 0, 10.2)])
    structure(1003003, "M7.5浆砌片石急流槽", "10m3", {1: 12.6, 305: 11.5, 268: 1.2, 561: 0.13, 391: 3.5}, [(4116002, 0, 3.5)])
    L.section(1004, "第四节 防护工程", 1, 4, "清理、挖基、砌筑、勾缝、养生。", "护坡厚度按设计计算。")
    structure(1004001, "M5浆砌片石护坡", "10m3", {1: 9.6, 305: 11.5, 268: 1.2, 561: 0.12, 391: 2.8}, [(4116001, 0, 3.5)])
    L.quota(1004002, "土工格栅加筋", "1000m2", {1: 12.0, 159: 1080.0, 28: 12.0, 391: 25.0})
    structure(1004003, "现浇C25混凝土挡土墙", "10m3", {1: 14.2, 33: 42.0, 34: 18.0, 52: 1.2, 268: 9.0, 565: 0.38, 600: 0.12, 998: 10.5}, [(4117003, 0, 10.2)])
    L.quota(1004004, "铺设土工布", "1000m2", {1: 8.5, 158: 1080.0, 391: 18.0})
    L.quota(1004005, "铺设土工膜", "1000m2", {1: 9.2, 169: 1085.0, 391: 18.0})

    # Chapter 2: pavement.
    L.section(2001, "第一节 路面垫层及底基层", 2, 1, "清扫整理下承层、铺料、整平、碾压、养生。", "")
    L.quota(2001001, "级配砾石底基层 压实厚度15cm", "1000m2", {1: 10.2, 301: 193.8, 268: 24.0, 421: 0.22, 445: 0.92, 451: 0.41, 505: 0.3})
    L.quota(2001002, "级配碎石底基层 压实厚度15cm", "1000m2", {1: 10.6, 321: 196.2, 268: 24.0, 421: 0.22, 445: 0.92, 451: 0.41, 505: 0.3})
    L.quota(2001003, "级配碎石底基层 每增减1cm", "1000m2", {1: 0.6, 321: 13.1, 268: 1.6, 451: 0.03})
    L.section(2002, "第二节 稳定土基层", 2, 2, "拌和、运输、摊铺、整形、碾压、养生。", "稳定土配合比可按设计换算。")
    L.quota(2002001, "石灰土基层 压实厚度15cm（石灰剂量8%）", "1000m2", {1: 30.2, 346: 21.6, 260: 205.0, 268: 30.0, 403: 0.28, 421: 0.31, 445: 0.92, 466: 0.29})
    DEPB_HL[2002001] = [(346, 8.0), (260, 92.0)]
    L.quota(2002002, "石灰土基层 每增减1cm（石灰剂量8%）", "1000m2", {1: 1.9, 346: 1.44, 260: 13.7, 268: 2.0, 466: 0.02})
    DEPB_HL[2002002] = [(346, 8.0), (260, 92.0)]
    L.quota(2002003, "厂拌水泥稳定碎石基层 压实厚度20cm（水泥剂量5%）", "1000m2", {1: 6.1, 242: 28.3, 321: 292.0, 268: 35.0, 460: 0.45, 482: 3.6, 445: 0.6, 451: 0.8, 505: 0.4})
    DEPB_HL[2002003] = [(242, 5.0), (321, 95.0)]
    L.section(2003, "第三节 沥青混凝土面层", 2, 3, "沥青加热、拌和、运输、摊铺、碾压。", "")
    L.quota(2003001, "透层沥青", "1000m2", {1: 1.0, 46: 1.08, 520: 0.12, 715: 0.1})
    L.quota(2003002, "中粒式沥青混凝土拌和（160t/h以内）", "1000m3", {1: 82.0, 46: 112.0, 321: 765.0, 326: 410.0, 278: 95.0, 530: 1.52, 436: 0.8})
    L.quota(2003003, "沥青混凝土摊铺（12.5m以内摊铺机）", "1000m3", {1: 45.0, 535: 1.82, 451: 3.05, 445: 2.1})
    L.quota(2003004, "改性沥青混凝土拌和（160t/h以内）", "1000m3", {1: 86.0, 48: 118.0, 320: 790.0, 326: 380.0, 278: 98.0, 530: 1.6, 436: 0.8})
    L.section(2004, "第四节 水泥混凝土面层", 2, 4, "模板安拆、混凝土拌和、运输、浇筑、抹面、养生。", "")
    structure(2004001, "水泥混凝土路面 厚20cm", "1000m2", {1: 186.0, 11: 0.03, 20: 0.05, 268: 52.0, 565: 3.21, 482: 4.2, 998: 62.0}, [(4117004, 1, 204.0)])
    structure(2004002, "水泥混凝土路面 每增减1cm", "1000m2", {1: 8.6, 268: 2.6, 565: 0.16, 482: 0.21, 998: 3.1}, [(4117004, 1, 10.2)])
    L.quota(2004003, "路面钢筋", "1t", {1: 8.4, 16: 0.3, 17: 0.725, 53: 5.1, 60: 1.2, 660: 0.12})
    L.quota(2004004, "钢纤维混凝土路面 钢纤维", "1t", {1: 4.0, 1031: 1020.0, 391: 6.0})

    # Chapter 3: tunnels.
    L.section(3001, "第一节 洞身开挖", 3, 1, "钻孔、装药、爆破、找顶、出渣。", "围岩级别按设计确定。")
    L.quota(3001001, "正洞机械开挖 Ⅳ级围岩", "100m3", {1: 42.3, 74: 69.0, 75: 80.0, 72: 102.0, 65: 0.8, 670: 2.12, 690: 0.6, 436: 0.5, 482: 1.4, 391: 5.4})
    L.quota(3001002, "正洞机械开挖 Ⅴ级围岩", "100m3", {1: 51.8, 74: 48.0, 75: 62.0, 72: 85.0, 65: 0.8, 670: 2.4, 690: 0.8, 436: 0.6, 482: 1.5, 391: 5.4})
    L.section(3002, "第二节 支护", 3, 2, "清洗岩面、喷射混凝土、安设锚杆。", "")
    structure(3002001, "喷射C25混凝土", "10m3", {1: 28.5, 268: 16.0, 670: 1.6, 561: 0.5, 998: 12.0}, [(4117003, 0, 12.0)])
    L.quota(3002002, "砂浆锚杆", "1t", {1: 36.0, 17: 1.05, 60: 2.4, 670: 1.1, 660: 0.3, 391: 12.0})
    L.section(3003, "第三节 衬砌", 3, 3, "模板台车就位、混凝土浇筑、养生。", "")
    structure(3003001, "现浇C25混凝土衬砌", "10m3", {1: 19.6, 33: 28.0, 34: 12.0, 268: 9.0, 580: 0.18, 565: 0.36, 998: 9.8}, [(4117003, 0, 10.2)])
    L.quota(3003002, "防水板铺设", "100m2", {1: 6.2, 166: 108.0, 391: 18.0})

    # Chapter 4: bridges and culverts, with the mixes.
    L.section(4001, "第一节 基础工程", 4, 1, "挖基、砌筑、钻孔、清孔、灌注混凝土。", "钻孔深度按设计孔深计算。")
    structure(4001001, "M7.5浆砌片石基础", "10m3", {1: 8.9, 305: 11.5, 268: 1.2, 561: 0.13, 391: 2.6}, [(4116002, 0, 3.5)])
    L.quota(4001002, "φ150cm以内回旋钻机钻孔（砂土）", "10m", {1: 15.2, 10: 0.01, 260: 3.2, 268: 40.0, 640: 1.21, 960: 0.3, 391: 8.0})
    structure(4001003, "灌注桩水下C25混凝土", "10m3", {1: 12.6, 268: 4.0, 580: 0.2, 600: 0.35, 565: 0.45, 998: 8.0}, [(4117006, 0, 12.5)])
    structure(4001004, "水下封底C20混凝土", "10m3", {1: 18.2, 268: 4.0, 985: 0.52, 960: 0.4, 965: 0.1, 565: 0.42, 998: 6.5}, [(4117002, 0, 10.4)])
    L.section(4002, "第二节 下部构造", 4, 2, "模板安拆、混凝土浇筑、养生。", "")
    structure(4002001, "现浇C30混凝土墩台身", "10m3", {1: 20.5, 33: 40.0, 34: 20.0, 52: 1.5, 268: 9.0, 600: 0.3, 565: 0.4, 998: 15.0}, [(4117004, 0, 10.2)])
    structure(4002002, "现浇C30混凝土盖梁", "10m3", {1: 24.1, 33: 52.0, 34: 30.0, 52: 1.8, 268: 9.0, 600: 0.42, 565: 0.4, 998: 16.0}, [(4117004, 0, 10.2)])
    L.section(4003, "第三节 上部构造", 4, 3, "预制、安装、张拉、压浆。", "")
    structure(4003001, "预制C40混凝土T梁", "10m3", {1: 31.2, 33: 65.0, 34: 12.0, 268: 12.0, 610: 0.3, 565: 0.45, 700: 0.21, 998: 21.0}, [(4117005, 1, 10.1)])
    L.quota(4003002, "预应力钢绞线", "1t", {1: 14.6, 18: 1.04, 23: 0.05, 28: 8.0, 394: 12.0, 400: 25.0, 391: 45.0})
    L.quota(4003003, "T梁安装（40t以内履带式起重机）", "10m3", {1: 9.8, 65: 1.2, 28: 5.0, 610: 0.52, 400: 18.0})
    L.section(4004, "第四节 钢筋及钢结构", 4, 4, "钢筋除锈、制作、电焊、绑扎。", "")
    L.quota(4004001, "结构钢筋", "1t", {1: 8.2, 16: 0.2, 17: 0.825, 53: 4.2, 60: 5.6, 660: 0.8})
    L.quota(4004002, "钢板及型钢构件", "1t", {1: 22.0, 20: 0.62, 23: 0.44, 60: 18.0, 153: 4.0, 660: 2.1, 600: 0.1})
    L.section(4116, "第一百一十六节 砂浆配合比", 4, 116, "", "配合比用量为每1m3砂浆的材料用量。")
    for code in (4116001, 4116002, 4116003):
        L.quota(code, MIX[code][0], "m3", MIX[code][2])
    L.section(4117, "第一百一十七节 混凝土配合比", 4, 117, "", "配合比用量为每1m3混凝土的材料用量。")
    for code in range(4117001, 4117007):
        L.quota(code, MIX[code][0], "m3", MIX[code][2])

    # Chapter 5: traffic works and roadside facilities.
    L.section(5001, "第一节 安全设施", 5, 1, "放样、立柱、安装护栏板、划线。", "")
    L.quota(5001001, "波形梁钢护栏", "1km", {1: 120.0, 110: 15.4, 28: 320.0, 600: 1.2, 391: 180.0})
    L.quota(5001002, "热熔型路面标线", "100m2", {1: 3.2, 154: 310.0, 153: 2.0, 715: 0.4, 505: 0.1, 391: 30.0})
    L.quota(5001003, "单柱式交通标志", "1块", {1: 4.6, 120: 1.5, 20: 0.06, 28: 3.0, 600: 0.08, 998: 5.0})
    L.section(5002, "第二节 绿化工程", 5, 2, "挖穴、栽植、浇水、养护。", "")
    L.quota(5002001, "种植乔木", "100株", {1: 14.0, 268: 18.0, 505: 0.3, 391: 650.0})
    L.quota(5002002, "撒播草籽", "1000m2", {1: 6.0, 268: 20.0, 391: 420.0})

    # Chapter 6: temporary works.
    L.section(6001, "第一节 临时道路", 6, 1, "挖填、铺料、碾压、养护、拆除。", "")
    L.quota(6001001, "汽车便道（路基宽4.5m）", "1km", {1: 820.0, 260: 560.0, 301: 450.0, 403: 2.1, 451: 1.8, 505: 1.0})
    L.quota(6001002, "便道养护", "1km·月", {1: 18.0, 301: 8.0, 421: 0.05})
    L.section(6002, "第二节 临时电力、电信线路及码头", 6, 2, "立杆、架线、打桩、铺面、拆除。", "")
    L.quota(6002001, "临时电力线路", "1km", {1: 98.0, 10: 3.6, 53: 18.0, 28: 22.0, 391: 1900.0})
    L.quota(6002002, "临时电信线路", "1km", {1: 42.0, 10: 1.8, 53: 20.0, 391: 640.0})
    L.quota(6002003, "临时码头", "1座", {1: 260.0, 10: 12.0, 11: 6.0, 28: 280.0, 960: 2.0, 965: 1.0, 600: 1.5, 392: 800.0})

    # Chapter 7: production of materials (source-price quotas).
    L.section(7001, "第一节 材料采集", 7, 1, "开采、修整、堆放。", "")
    L.quota(7001001, "人工开采片石", "100m3", {1: 34.2, 74: 6.1, 75: 10.0, 72: 12.0, 391: 3.0})
    L.quota(7001002, "人工捡清片石", "100m3", {1: 21.5})
    L.quota(7001003, "人工筛分砂", "100m3", {1: 28.6, 998: 4.0})
    L.section(7002, "第二节 材料加工", 7, 2, "上料、破碎、筛分、堆放。", "")
    L.quota(7002001, "机械轧碎石（4cm）", "100m3", {1: 20.4, 305: 117.0, 620: 1.72, 436: 0.3, 393: 35.0})
    L.quota(7002002, "机械轧碎石（2cm）", "100m3", {1: 23.2, 305: 121.0, 620: 1.95, 436: 0.3, 393: 38.0})

    # Chapter 8: transport of materials (freight quotas).
    L.section(8001, "第一节 人工运输", 8, 1, "装、运、卸、堆放。", "")
    L.quota(8001001, "人工挑抬运输砂石（第一个20m）", "100m3", {1: 17.4})
    L.quota(8001002, "人工挑抬运输砂石 每增运10m", "100m3", {1: 2.1})
    L.section(8002, "第二节 汽车运输", 8, 2, "等待装、运、卸，空回。", "")
    L.quota(8002001, "8t以内自卸汽车运砂石（第一个1km）", "100m3", {480: 1.32})
    L.quota(8002002, "8t以内自卸汽车运砂石 每增运1km", "100m3", {480: 0.31})
    L.quota(8002003, "15t以内自卸汽车运砂石（第一个1km）", "100m3", {482: 0.82})
    L.quota(8002004, "15t以内自卸汽车运砂石 每增运1km", "100m3", {482: 0.19})
    return L


def second_budget_library():
    L = Library(10, 1, "sample_second_budget_library")
    L.section(1050, "第五十节 路基整修（补充）", 1, 50, "整修路拱、边坡，清理。", "")
    L.quota(1050001, "人工整修路拱", "1000m2", {1: 14.2})
    L.quota(1050002, "人工整修边坡", "1km", {1: 86.5})
    L.quota(1050003, "机械整修路拱", "1000m2", {1: 1.5, 421: 0.18})
    L.quota(1050004, "挖除旧路面（机械）", "1000m2", {1: 12.0, 436: 1.1, 482: 2.2})
    L.quota(1050005, "洒水汽车洒水养护", "1000m2·月", {1: 2.0, 268: 45.0, 505: 0.9})
    L.quota(1050006, "铺砂砾保护层", "1000m2", {1: 8.0, 287: 52.0, 445: 0.3})
    L.section(2050, "第五十节 路面修补（补充）", 2, 50, "清理、铺料、整平、碾压。", "")
    L.quota(2050001, "沥青路面坑槽修补", "100m2", {1: 18.5, 46: 0.62, 321: 6.5, 326: 3.2, 715: 0.3, 445: 0.2})
    L.quota(2050002, "水泥混凝土路面板块修补", "10m3", {1: 22.0, 243: 3.8, 286: 4.5, 320: 8.4, 268: 2.0, 565: 0.4})
    L.quota(2050003, "路面灌缝", "1000m", {1: 6.8, 46: 0.18, 715: 0.2})
    L.quota(2050004, "路面清扫", "1000m2", {1: 1.6})
    L.quota(2050005, "级配碎石磨耗层", "1000m2", {1: 7.5, 321: 18.0, 326: 9.0, 445: 0.5})
    L.quota(2050006, "石屑封层", "1000m2", {1: 4.2, 326: 11.0, 445: 0.3})
    return L


def estimate_library():
    # Codes kept by the design-estimate map only: no 31-35, 52-72, 74-77, 153, 154, 242-245, 346, 347.
    L = Library(2, 3, "sample_estimate_library")
    L.section(101, "第一节 路基土石方", 1, 1, "挖、装、运、填、压实。", "运距按平均运距计算。")
    L.quota(101001, "挖掘机挖装普通土 自卸汽车运输", "1000m3", {1: 9.5, 436: 2.4, 482: 6.2})
    L.quota(101002, "机械填方压实", "1000m3", {1: 6.0, 403: 1.2, 421: 1.5, 451: 2.8, 268: 12.0})
    L.quota(101003, "机械开炸石方", "1000m3", {1: 160.0, 73: 430.0, 670: 12.0, 436: 3.1, 482: 7.4})
    L.quota(101004, "人工挖运土方", "1000m3", {1: 210.0})
    L.section(102, "第二节 排水及防护", 1, 2, "砌筑、勾缝、养生。", "")
    L.quota(102001, "浆砌片石排水沟", "10m3", {1: 13.5, 305: 11.5, 240: 0.93, 285: 3.8, 268: 2.2, 561: 0.13})
    L.quota(102002, "浆砌片石护坡", "10m3", {1: 12.1, 305: 11.5, 240: 0.77, 285: 3.9, 268: 2.2, 561: 0.12})
    L.quota(102003, "混凝土挡土墙", "10m3", {1: 20.0, 30: 60.0, 50: 1.2, 240: 3.3, 286: 4.7, 321: 8.6, 268: 10.8, 565: 0.38, 600: 0.12})
    L.section(201, "第一节 路面基层", 2, 1, "拌和、摊铺、碾压、养生。", "稳定土配合比可按设计换算。")
    L.quota(201001, "石灰土基层 厚15cm", "1000m2", {1: 32.0, 345: 21.6, 260: 205.0, 268: 30.0, 421: 0.31, 445: 0.92, 466: 0.29})
    DEPB_HL[201001] = [(345, 8.0), (260, 92.0)]
    L.quota(201002, "水泥稳定碎石基层 厚20cm", "1000m2", {1: 7.0, 240: 28.3, 321: 292.0, 268: 35.0, 460: 0.45, 482: 3.6, 451: 0.8})
    L.quota(201003, "级配碎石底基层 厚15cm", "1000m2", {1: 11.0, 321: 196.2, 268: 24.0, 445: 0.92, 451: 0.41})
    L.section(202, "第二节 路面面层", 2, 2, "拌和、运输、摊铺、碾压。", "")
    L.quota(202001, "沥青混凝土面层", "1000m3", {1: 130.0, 46: 112.0, 321: 765.0, 326: 410.0, 278: 95.0, 530: 1.52, 535: 1.82, 451: 3.05})
    L.quota(202002, "水泥混凝土面层 厚20cm", "1000m2", {1: 196.0, 240: 75.9, 286: 89.8, 320: 167.3, 268: 90.8, 565: 3.21, 482: 4.2})
    L.section(301, "第一节 隧道开挖及支护", 3, 1, "开挖、出渣、支护。", "")
    L.quota(301001, "隧道开挖", "100m3", {1: 48.0, 73: 150.0, 670: 2.2, 436: 0.5, 482: 1.4})
    L.quota(301002, "喷射混凝土", "10m3", {1: 30.0, 240: 3.9, 286: 5.5, 321: 10.1, 268: 18.0, 670: 1.6})
    L.quota(301003, "混凝土衬砌", "10m3", {1: 22.0, 30: 40.0, 240: 3.3, 286: 4.7, 321: 8.6, 268: 10.8, 580: 0.18})
    L.section(401, "第一节 桥梁基础", 4, 1, "钻孔、清孔、灌注。", "")
    L.quota(401001, "钻孔灌注桩", "10m3", {1: 28.0, 16: 0.2, 17: 0.8, 240: 5.1, 285: 6.5, 320: 10.0, 268: 40.0, 640: 2.5, 600: 0.35})
    L.quota(401002, "扩大基础", "10m3", {1: 14.0, 240: 2.7, 285: 4.9, 321: 8.8, 268: 8.0, 565: 0.4})
    L.section(402, "第二节 桥梁上下部构造", 4, 2, "模板、钢筋、混凝土。", "")
    L.quota(402001, "墩台混凝土", "10m3", {1: 24.0, 30: 60.0, 240: 3.8, 286: 4.5, 320: 8.4, 268: 11.0, 565: 0.4, 600: 0.3})
    L.quota(402002, "预制T梁", "10m3", {1: 36.0, 30: 77.0, 18: 0.4, 240: 4.3, 286: 4.0, 320: 8.3, 268: 14.0, 610: 0.82, 700: 0.21})
    L.quota(402003, "钢筋", "1t", {1: 9.0, 16: 0.2, 17: 0.825, 50: 9.8, 660: 0.8})
    L.section(501, "第一节 交通安全设施", 5, 1, "安装、划线。", "")
    L.quota(501001, "波形梁钢护栏", "1km", {1: 125.0, 110: 15.4, 28: 320.0, 600: 1.2, 391: 180.0})
    L.quota(501002, "路面标线", "100m2", {1: 3.5, 152: 312.0, 715: 0.4, 391: 30.0})
    L.quota(501003, "交通标志", "1块", {1: 5.0, 120: 1.5, 20: 0.06, 28: 3.0, 600: 0.08})
    return L


# ZBFL4 rows: sub-item index quota -> mixing and compaction machine coefficient.
ZBFL4 = {}


def index_library():
    # Codes kept by the feasibility map only; machines come as money in 400.
    L = Library(3, 5, "sample_index_library")
    L.section(101, "第一节 路基土石方", 1, 1)
    L.quota(10101, "路基土方", "1000m3", {1: 52.0, 391: 120.0, 400: 9650.0})
    ZBFL4[10101] = 1.05
    L.quota(10102, "路基石方", "1000m3", {1: 210.0, 73: 420.0, 391: 240.0, 400: 18200.0})
    ZBFL4[10102] = 1.08
    L.quota(10103, "特殊路基处理", "1km", {1: 980.0, 158: 9200.0, 305: 1800.0, 391: 12000.0, 400: 86000.0})
    L.section(102, "第二节 排水防护", 1, 2)
    L.quota(10201, "排水工程", "1km", {1: 1420.0, 305: 980.0, 240: 76.0, 289: 310.0, 391: 5200.0, 400: 21000.0})
    L.quota(10202, "防护工程", "1km", {1: 2100.0, 305: 1650.0, 240: 122.0, 289: 520.0, 391: 8800.0, 400: 32000.0})
    L.section(201, "第一节 路面基层", 2, 1)
    L.quota(20101, "稳定类基层", "1000m2", {1: 35.0, 240: 28.3, 325: 290.0, 260: 40.0, 391: 310.0, 400: 7300.0})
    ZBFL4[20101] = 1.12
    L.quota(20102, "粒料类底基层", "1000m2", {1: 12.0, 325: 196.0, 391: 80.0, 400: 3100.0})
    ZBFL4[20102] = 1.03
    L.section(202, "第二节 路面面层", 2, 2)
    L.quota(20201, "沥青混凝土面层", "1000m2", {1: 18.0, 47: 9.5, 325: 70.0, 289: 33.0, 278: 8.0, 391: 260.0, 400: 16800.0})
    ZBFL4[20201] = 1.10
    L.quota(20202, "水泥混凝土面层", "1000m2", {1: 196.0, 240: 76.0, 289: 90.0, 325: 167.0, 391: 1500.0, 400: 10200.0})
    L.section(301, "第一节 桥梁", 3, 1)
    L.quota(30101, "中小桥", "100m2", {1: 320.0, 16: 1.2, 17: 4.6, 240: 24.0, 289: 38.0, 325: 62.0, 10: 0.8, 391: 9800.0, 400: 31000.0})
    L.quota(30102, "大桥", "100m2", {1: 460.0, 16: 1.8, 17: 6.4, 18: 1.1, 240: 36.0, 289: 52.0, 325: 88.0, 391: 15200.0, 400: 52000.0})
    L.section(302, "第二节 涵洞", 3, 2)
    L.quota(30201, "圆管涵", "1道", {1: 85.0, 17: 0.6, 240: 6.0, 289: 12.0, 325: 20.0, 391: 1800.0, 400: 4200.0})
    return L


REGION_NAMES = ["内蒙古", "山西", "河北", "辽宁", "吉林", "黑龙江", "江苏", "浙江", "安徽", "江西", "山东", "福建", "河南",
                "湖北", "湖南", "广东", "广西", "海南", "西藏", "四川", "贵州", "云南", "陕西", "甘肃", "青海", "宁夏", "新疆",
                "北京", "天津", "上海", "厦门", "深圳", "珠海", "汕头", "重庆"]

# DEZHStart: (class, terrain) -> first code of its block of seven composite indicators.
DEZH_START = {}


def composite_library():
    # Codes kept by the proposal map only; chapters hold the quotas themselves.
    L = Library(4, 7, "sample_composite_library")
    for i, region in enumerate(["河北", "江苏", "福建", "广东", "四川", "陕西"]):
        f = 1 + 0.04 * i
        L.quota(1001 + i, "路线综合指标（%s）" % region, "1km",
                {1: fmt(12800 * f, 0), 25: fmt(46 * f, 1), 240: fmt(1850 * f, 0), 47: fmt(310 * f, 0),
                 289: fmt(5200 * f, 0), 325: fmt(14600 * f, 0), 391: fmt(1250000 * f, 0), 400: fmt(2980000 * f, 0)})
    kinds = [("路基土方", 1.0), ("路基石方", 1.6), ("排水与防护", 0.8), ("路面", 1.3), ("大（中）桥", 2.4),
             ("互通式立交", 6.0), ("分离式立交", 3.2)]
    for block, (start, label) in enumerate([(2001, "高速、一级公路"), (2008, "二级及以下公路")]):
        g = 1.0 if block == 0 else 0.55
        for k, (kind, w) in enumerate(kinds):
            L.quota(start + k, "%s %s指标" % (label, kind), "1km",
                    {1: fmt(900 * w * g, 0), 240: fmt(60 * w * g, 1), 325: fmt(420 * w * g, 0),
                     391: fmt(38000 * w * g, 0), 400: fmt(96000 * w * g, 0)})
    for cls in range(6):
        for dx in range(2):
            DEZH_START[(cls, dx)] = 2001 if cls <= 1 else 2008
    return L


LIBRARIES = [budget_library(), second_budget_library(), estimate_library(), index_library(), composite_library()]
LIBRARY_TITLES = {1: "示例预算定额", 10: "示例预算定额（二）", 2: "示例概算定额", 3: "示例分项指标", 4: "示例综合指标"}


def library_sql(L):
    out = ["-- 示例数据 (SAMPLE DATA) of the shipped library %d, %s: invented quotas for illustration, not a published"
           % (L.fid, LIBRARY_TITLES[L.fid]),
           "-- standard; real libraries come in through the import commands. Written by scripts/gen_sample_data.py.",
           "-- The chapter rows come with the template of the library's kind. DE999 and the row 999 hold the base price:",
           "-- FORMAT(SUM(consumption × List_DEDJ.Value), \"0\") over the quota's other rows."]
    codes = set()
    if L.kind == 7:
        # Composite index chapters hold their quotas: the template's chapter rows (Count 0) take their counts.
        for ch, name in CHAPTERS[7]:
            n = sum(1 for q in L.quotas if q[0] // 1000 == ch)
            out.append(insert("List", ["Code", "Name", "Parent", "SerialNo", "First", "Count"],
                              [ch, name, 0, ch, ch * 1000 + 1, n], "INSERT OR REPLACE"))
    for code, name, parent, serial in L.sections:
        first = code * (100 if L.kind == 5 else 1000) + 1
        count = sum(1 for q in L.quotas if section_of(L.kind, q[0]) == code)
        out.append(insert("List", ["Code", "Name", "Parent", "SerialNo", "First", "Count"],
                          [code, name, parent, serial, first, count]))
    values = []
    for code, name, unit, cons in L.quotas:
        total = 0.0
        for rcj, v in cons.items():
            total += v * PRICE[rcj]
        de999 = int(fmt(total, 0))
        out.append(insert("SubList", ["Code", "Name", "Unit", "DE999"], [code, name, unit, de999]))
        for rcj in sorted(cons, key=lambda c: (c % 1000, c)):
            values.append(insert("Value", ["DECode", "RCJCode", "Value"], [code, rcj, float(cons[rcj])]))
            codes.add(rcj)
        values.append(insert("Value", ["DECode", "RCJCode", "Value"], [code, 999, float(de999)]))
        codes.add(999)
    out += values
    for rcj in sorted(codes):
        out.append(insert("List_DEDJ", ["Code", "Name", "Unit", "Value", "IsNew"],
                          [rcj, NAME[rcj], UNIT[rcj], PRICE[rcj], 0]))
    for code, (context, note) in sorted(L.tips.items()):
        out.append(insert("TipText", ["Code", "Context", "Note"], [code, context, note]))
    return out


def section_of(kind, code):
    if kind == 5:
        return code // 100
    return code // 1000


def dictionaries_sql():
    out = ["-- 示例数据 (SAMPLE DATA), written by scripts/gen_sample_data.py. The names, prices and rates below are",
           "-- illustrations, not a published national or provincial standard: real standards and libraries come in",
           "-- through the import commands.",
           "",
           "-- Labour, material and machine resources (Code Mod 1000: below 10 labour, 10 … 391 materials,",
           "-- 392 and above machines; 391 … 394, 400, 998 money rows in 元, 999 the base-price row of a quota).",
           "-- A machine's price is DEBBValue + KBValue of its DEJX row."]
    keys = {r[0]: r[4] for r in RESOURCES}
    for code in sorted(PRICE):
        out.append(insert("List_DEDJ", ["Code", "Name", "Unit", "Value", "IsKey", "IsNew"],
                          [code, NAME[code], UNIT[code], PRICE[code], keys.get(code, 0), 0]))
    out += ["", "-- Material defaults of the price build-up: loss, handling-loss and storage rates (%), unit weight (t)."]
    for code in sorted(PRICE):
        m = code % 1000
        if 10 <= m <= 390:
            unit = UNIT[code]
            weight = {"t": 1.0, "m3": 1.6, "kg": 0.001, "m2": 0.001, "m": 0.001, "个": 0.0005,
                      "kW·h": 0.0}.get(unit, 0.001)
            if code in (10, 11):
                weight = 0.75
            if code == 268:
                weight = 1.0
            sh = 1.0 if unit in ("t", "kg") else 2.0 if unit == "m3" else 0.5
            zx = 0.5 if unit == "m3" else 0.0
            bg = 2.5 if unit != "kW·h" else 0.0
            if unit == "kW·h":
                sh = 0.0
            out.append(insert("DECL", ["Code", "SHRate", "ZXRate", "BGRate", "MZValue"], [code, sh, zx, bg, weight]))
    cols = ["JXCode", "DEBBValue", "KBValue", "DE3"] + ["DE%d" % c for c in range(263, 270)]
    out += ["", "-- Machine-shift quotas: fixed part, variable part (KBValue, see above), crew days and fuel, energy and",
            "-- water per shift; DEJX_STD is the untouched copy."]
    for table in ("DEJX", "DEJX_STD"):
        for code in sorted(DEJX):
            debb, kb, de3, fuel = DEJX[code]
            out.append(insert(table, cols, [code, debb, kb, float(de3)] + [float(fuel.get(c, 0)) for c in range(263, 270)]))
    out += ["", "-- Road-maintenance fee and vehicle tax per machine shift of the built-in standard 8:",
            "-- SJValue = (JE_tm_YL × t_YL × m_y + JE_ty_SJ × t_SJ) / Works_y, \"0.00\"."]
    for table in ("DEJX_SJ", "DEJX_SJ_STD"):
        for code, yl, sj, tyl, tsj, my, works in MACHINE_TAXES:
            value = fmt((yl * tyl * my + sj * tsj) / works, 2)
            out.append(insert(table, ["FID", "JXCode", "JE_tm_YL", "JE_ty_SJ", "t_YL", "t_SJ", "m_y", "Works_y", "SJValue"],
                              [8, code, float(yl), float(sj), float(tyl), float(tsj), float(my), float(works), value]))
    out += ["", "-- Mix proportions of the structure quotas of library 1 (mix quotas 4116xxx mortars, 4117xxx concretes)."]
    for code in sorted(DEPB_SJ):
        for mix, rg, amount in DEPB_SJ[code]:
            out.append(insert("DEPB_SJ", ["DECode", "PBCode", "Name", "RGWork", "Value"],
                              [code, mix, MIX[mix][0], float(rg), float(amount)]))
    out += ["", "-- Material contents (%) of the stabilised-soil quotas of libraries 1 and 2."]
    for code in sorted(DEPB_HL):
        for cl, v in DEPB_HL[code]:
            out.append(insert("DEPB_HL", ["DECode", "CLCode", "Value"], [code, cl, v]))
    out += ["", "-- Short texts of the mixes."]
    for code in sorted(MIX):
        out.append(insert("List_SJ", ["Code", "CodeText"], [code, MIX[code][1]]))
    out += ["", "-- Means of transport of the freight computation (0 is the own transport by quotas)."]
    for no, name in enumerate(["自办运输", "火车", "汽车", "船舶", "马车", "手推车", "拖拉机"]):
        out.append(insert("CLTools", ["ToolNo", "Name"], [no, name]))
    out += regions_sql()
    out += fee_standards_sql()
    out += ["", "-- Material supply-price list 12 (示例)."]
    supply = [(242, "示例水泥厂", 375, "0591-0000001"), (243, "示例水泥厂", 425, "0591-0000001"),
              (244, "示例水泥厂", 472, "0591-0000001"), (16, "示例钢材市场", 4300, "0591-0000002"),
              (17, "示例钢材市场", 4380, "0591-0000002"), (18, "示例钢材市场", 6150, "0591-0000002"),
              (46, "示例沥青库", 4250, "0591-0000003"), (48, "示例沥青库", 5150, "0591-0000003"),
              (285, "示例砂场", 92, "0591-0000004"), (286, "示例砂场", 85, "0591-0000004"),
              (320, "示例石料场", 82, "0591-0000005"), (321, "示例石料场", 78, "0591-0000005"),
              (305, "示例石料场", 58, "0591-0000005"), (265, "示例油库", 7.5, "0591-0000006")]
    for code, where, price, tel in supply:
        out.append(insert("CLGYSave", ["FID", "Code", "Name", "Unit", "Where", "DJValue", "Note", "Tel", "DJLast"],
                          [12, code, NAME[code], UNIT[code], where, float(price), "出厂价（示例）", tel, float(price)]))
    return out


# Region classes of the sample: (winter zone, rain zone, class of items 21, 22, 31, 32, home-leave class, heating).
def region_classes(no):
    north = no in (0, 1, 2, 3, 4, 5, 18, 23, 24, 25, 26, 27, 28)
    winter = 3 if no in (0, 4, 5, 26) else 2 if north else 1 if no in (6, 7, 8, 10, 12, 13, 19, 22, 29, 34) else 0
    rain = 0 if no in (0, 18, 23, 24, 25, 26) else 1 if north else 3 if no in (11, 15, 16, 17, 30, 31, 32, 33) else 2
    cls = 1 + no % 3
    leave = 1 + no % 2
    heating = 1 if north else 0
    return winter, rain, cls, leave, heating


WINTER = ["不计", "冬一区", "冬二区", "冬三区"]
RAIN = ["不计", "Ⅰ区", "Ⅱ区", "Ⅲ区"]


def regions_sql():
    out = ["", "-- Regions of the estimate indicators (0 … 26; 27 … 34 are cities of the fee-rate region list)."]
    for no in range(27):
        out.append(insert("WhereOff", ["DQNo", "Name"], [no, REGION_NAMES[no]]))
    out += ["", "-- Cell tips of the winter and rain rows of a fee-rate file, by its region (0 … 34)."]
    for no in range(35):
        w, r, _, _, _ = region_classes(no)
        tip_dj = "%s（示例）：%s" % (REGION_NAMES[no], "不计冬季施工增加费" if w == 0 else "全境按" + WINTER[w] + "计")
        tip_yj = "%s（示例）：%s" % (REGION_NAMES[no], "不计雨季施工增加费" if r == 0 else "全境按雨季施工" + RAIN[r] + "计")
        out.append(insert("TipText_FL", ["DQNo", "Tip_DJ", "Tip_YJ"], [float(no), tip_dj, tip_yj]))
    out += ["", "-- Extra labour rates (%) of route (10) and bridge (11) files by season (0 rain, 1 winter) and zone."]
    for ftype in (10, 11):
        for zone in range(1, 4):
            out.append(insert("DEZG", ["FType", "Season", "ZGValue", "Value"], [ftype, 0, float(zone), fmt(0.3 * zone, 2)]))
        for zone in range(1, 4):
            out.append(insert("DEZG", ["FType", "Season", "ZGValue", "Value"], [ftype, 1, float(zone), fmt(0.7 + 0.5 * (zone - 1), 2)]))
    out += ["", "-- Furniture purchase fee per km of road (works kind 0, road class 0 … 3) or per large bridge (1, bridge",
            "-- class), by region group."]
    for group, f in ((0, 1.0), (1, 1.2)):
        for cls, v in enumerate([17500, 15600, 7800, 4000]):
            out.append(insert("DEFY", ["DQGroup", "GCKind", "LXClass", "Value"], [group, 0, cls, fmt(v * f, 0)]))
        for cls, v in enumerate([80000, 50000]):
            out.append(insert("DEFY", ["DQGroup", "GCKind", "LXClass", "Value"], [group, 1, cls, fmt(v * f, 0)]))
    return out


FEE_ITEMS = [(11, "冬季施工增加费"), (12, "雨季施工增加费"), (13, "夜间施工增加费"), (14, "高原地区施工增加费"),
             (15, "沿海地区工程施工增加费"), (16, "行车干扰工程施工增加费"), (17, "施工辅助费"), (21, "临时设施费"),
             (22, "现场管理基本费用"), (23, "主副食运费补贴"), (24, "职工探亲路费"), (25, "职工取暖补贴"),
             (26, "工地转移费"), (31, "企业管理基本费用"), (32, "财务费用")]

# Base rates (%) of the fee classes 1 … 12 per item; options scale them.
BASE = {
    11: [0.28, 0.44, 0.59, 0.0, 0.0, 0.37, 0.46, 0.58, 0.66, 0.60, 0.0, 0.0],
    12: [0.03, 0.04, 0.04, 0.02, 0.02, 0.04, 0.04, 0.03, 0.03, 0.03, 0.0, 0.03],
    14: [7.0] * 12,
    15: [0, 0, 0, 0, 0, 0.15, 0.15, 0.15, 0.15, 0.15, 0, 0.15],
    16: [1.3, 1.3, 1.3, 1.3, 1.3, 0.9, 0.9, 1.0, 1.0, 1.0, 0, 0],
    17: [0.89, 0.49, 0.16, 0.85, 0.46, 0.80, 0.74, 1.30, 1.56, 3.03, 1.23, 0.56],
    21: [1.57, 1.42, 0.92, 1.60, 1.48, 1.92, 1.87, 2.65, 3.14, 5.81, 2.42, 1.46],
    22: [3.36, 1.77, 1.40, 3.10, 1.77, 2.62, 2.37, 4.35, 5.52, 8.94, 4.73, 2.22],
    23: [0.03, 0.02, 0.01, 0.03, 0.02, 0.03, 0.03, 0.04, 0.04, 0.06, 0.04, 0.02],
    24: [0.10, 0.22, 0.14, 0.10, 0.22, 0.14, 0.16, 0.29, 0.34, 0.55, 0.20, 0.16],
    25: [0.06, 0.03, 0.03, 0.06, 0.03, 0.04, 0.04, 0.07, 0.08, 0.13, 0.06, 0.03],
    26: [0.12, 0.07, 0.06, 0.10, 0.07, 0.08, 0.07, 0.17, 0.20, 0.29, 0.15, 0.07],
    31: [3.26, 1.66, 1.31, 3.21, 1.74, 2.66, 2.43, 4.46, 5.70, 8.92, 4.82, 2.28],
    32: [0.23, 0.21, 0.22, 0.22, 0.20, 0.27, 0.30, 0.37, 0.40, 0.82, 0.39, 0.48],
}
FOOD_POINTS = [1, 3, 5, 8, 10, 15, 20, 25, 30, 40, 50]
TRANSFER_POINTS = [50, 100, 300, 500, 1000]


def standard_rows(own):
    """The rows (XM_ID, PValue, Name, rates) of a fee-rate standard; own: the provincial standard's factor."""
    def scaled(item, f):
        return [fmt(v * f, 2) for v in BASE[item]]

    rows = []
    for z in range(4):
        rows.append((11, z, WINTER[z], scaled(11, z * (1 + 0.6 * (z - 1)) * own if z else 0)))
    for z in range(4):
        rows.append((12, z, RAIN[z], scaled(12, z * own if z else 0)))
    rows.append((13, 1, "夜间施工", [0] * 8 + [0.5, 0.5, 0, 0]))
    for p, name in enumerate(["不计", "海拔2001～2500m", "海拔2501～3000m"]):
        rows.append((14, p, name, scaled(14, p * (1 + 0.5 * (p - 1)) if p else 0)))
    rows.append((15, 0, "不计", scaled(15, 0)))
    rows.append((15, 1, "计", scaled(15, 1)))
    for p, name in enumerate(["不计", "昼夜双向行车51～100辆", "昼夜双向行车101～500辆"]):
        rows.append((16, p, name, scaled(16, p * (1 + 0.8 * (p - 1)) if p else 0)))
    rows.append((17, 0, "不计", scaled(17, 0)))
    rows.append((17, 1, "计", scaled(17, own)))
    for item in (21, 22, 31, 32):
        for c, name in ((1, "一类地区"), (2, "二类地区"), (3, "三类地区")):
            rows.append((item, c, name, scaled(item, (1 + 0.08 * (c - 1)) * own)))
    rows.append((23, 0, "每增加10km", scaled(23, 0.4)))
    for p in FOOD_POINTS:
        rows.append((23, p, "%dkm" % p, scaled(23, (1 + 0.9 * (p - 1) ** 0.8) * own)))
    for c, name in ((1, "一类"), (2, "二类")):
        rows.append((24, c, name, scaled(24, c)))
    for p, name in enumerate(["不计", "准一区", "一区", "二区"]):
        rows.append((25, p, name, scaled(25, p * (1 + 0.5 * (p - 1)) if p else 0)))
    rows.append((26, 0, "每增加100km", scaled(26, 0.15)))
    for p in TRANSFER_POINTS:
        rows.append((26, p, "%dkm" % p, scaled(26, (p / 50.0) ** 0.4 * own)))
    rows.append((31, 0, "上级管理费扣减", scaled(31, 0.2)))
    return rows


def fee_standards_sql():
    out = ["", "-- Fee items of the fee-rate standards."]
    for xm, name in FEE_ITEMS:
        out.append(insert("List_FLDE", ["XM_ID", "Name"], [xm, name]))
    cols = ["FID", "XM_ID", "PValue", "Name"] + ["Value%d" % i for i in range(1, 13)]
    for fid, own, title in ((9, 1.0, "the built-in fee-rate standard 9"),
                            (11, 1.06, "the sample regional fee-rate standard 11 (示例)")):
        out += ["", "-- Rates (%%) of %s for fee classes 1 … 12 by fee item and option." % title]
        for xm, p, name, rates in standard_rows(own):
            out.append(insert("Value_FLDE", cols, [fid, xm, float(p), name] + [float(v) for v in rates]))
    out += ["", "-- Progressive-fee scales: 5 supervision fee, 6 and 7 construction management fee; band start",
            "-- (10,000 yuan) and rate (%)."]
    scales = {5: [(0, 2.5), (500, 2.0), (1000, 1.7), (5000, 1.3), (10000, 1.0), (50000, 0.7)],
              6: [(0, 1.5), (1000, 1.2), (5000, 1.0), (10000, 0.8), (50000, 0.6)],
              7: [(0, 1.8), (1000, 1.4), (5000, 1.1), (10000, 0.9), (50000, 0.7), (100000, 0.5)]}
    for fid, bands in sorted(scales.items()):
        for start, rate in bands:
            out.append(insert("Value_JGDE", ["FID", "Start", "FLValue"], [fid, float(start), rate]))
    return out


def indicators_sql():
    out = ["-- 示例数据 (SAMPLE DATA) of the estimate indicators, written by scripts/gen_sample_data.py: invented",
           "-- values for illustration. ZBFL1: rates (%) of the estimate fee parameters by works type (10 route,",
           "-- 11 bridge, 12 tunnel), road class, new/rebuilt, terrain and region (0 … 26); ZBFL5: quantities per km of",
           "-- the seven works kinds of the composite indicators; DEZHStart: the first of seven indicator quotas of",
           "-- library 4; ZBFL4: the mixing and compaction machine coefficient of sub-item index quotas."]
    cols = ["GCType", "LXClass", "NewOld", "LXDX", "DQNo"] + ["FL%d" % i for i in range(9)]

    def fl(gc, cls, new, dx, dq):
        base = 2.0 + 0.3 * (5 - cls) + 0.4 * dx + 0.2 * new + (gc - 10) * 0.5 + (dq % 9) * 0.05
        return [fmt(base * f, 2) for f in (1.0, 0.6, 0.35, 0.8, 1.2, 0.5, 0.25, 0.9, 0.15)]

    keys = [(10, c, n, d, q) for c in range(6) for n in range(2) for d in range(2) for q in range(27)]
    keys += [(11, 0, 0, 0, q) for q in range(27)]
    keys += [(12, 0, 0, 0, q) for q in range(27)]
    keys += [(12, 1, n, 0, q) for n in range(2) for q in range(27)]
    for k in keys:
        out.append(insert("ZBFL1", cols, list(k) + fl(*k)))
    cols5 = ["LXClass", "LXDX", "DQNo"] + ["Value%d" % i for i in range(7)]
    for c in range(6):
        for d in range(2):
            for q in range(27):
                g = (6 - c) / 6.0 * (1.3 if d else 1.0) * (1 + (q % 5) * 0.03)
                vals = [fmt(v * g, 2) for v in (48.0, 12.0 + 30 * d, 6.5, 24.0, 3.2, 0.12, 0.35)]
                out.append(insert("ZBFL5", cols5, [c, d, q] + vals))
    for (c, d), code in sorted(DEZH_START.items()):
        out.append(insert("DEZHStart", ["LXClass", "LXDX", "TZCode"], [c, d, code]))
    for code in sorted(ZBFL4):
        out.append(insert("ZBFL4", ["DECode", "XSBHValue", "Value"], [code, ZBFL4[code], ZBFL4[code]]))
    return out


# ---------------------------------------------------------------------------------------------------------
# The sample budget project (PID 1) with its unit-price (108), fee-rate (109) and route (110) files.
SAMPLE_DJ, SAMPLE_FL, SAMPLE_LX = 108, 109, 110
# Budget prices of the sample unit-price file: labour, and materials at their quota price plus freight and
# handling (+6 %, two decimals); money rows and 999 at 1, 394 at 0; machines by their shift computation.
SAMPLE_LABOUR = 106.28
SAMPLE_SHIP_LABOUR = 128.5
SAMPLE_DIVER_LABOUR = 260.0
# The fee-rate file: region 6 (江苏), standard 9, winter zone 1, rain zone 2, coastal, traffic, auxiliary, the
# classes of the region (1), food transport over 12 km, site transfer over 150 km, 上级管理费 计.
SAMPLE_FL_PARAMS = {"工程所在地": 6, "费率标准": 9, "冬季施工": 1, "雨季施工": 2, "沿海地区": 1, "行车干扰": 1,
                    "施工辅助": 1, "临时设施": 1, "基本费用": 1, "综合里程km": 12, "职工探亲": 1, "工地转移km": 150,
                    "企业管理": 1, "上级管理费": 1, "财务费用": 1}
SAMPLE_LENGTH = 12.5
# Items of part 1 below the chapters: code, quantity (SLValue1, in the item's unit).
SAMPLE_ITEMS = [
    ("1.1.10", 2.5), ("1.1.30", 3.0), ("1.1.50", 1.0),
    ("1.2.10", 25.0), ("1.2.20", 0), ("1.2.20.10", 125000.0), ("1.2.20.20", 18000.0), ("1.2.30", 0),
    ("1.2.30.10", 96000.0), ("1.2.40", 0), ("1.2.40.10", 820.0), ("1.2.40.20", 640.0), ("1.2.50", 0),
    ("1.2.50.10", 1450.0), ("1.2.50.20", 980.0),
    ("1.3.10", 268000.0), ("1.3.20", 0), ("1.3.20.10", 250000.0), ("1.3.20.20", 262000.0), ("1.3.30", 237500.0),
    ("1.3.40", 12000.0),
    ("1.4.10", 0), ("1.4.40", 0), ("1.4.40.10", 620.0), ("1.4.40.20", 1850.0), ("1.4.40.30", 2400.0),
    ("1.6.10", 0), ("1.6.10.10", 18.6), ("1.6.10.20", 9800.0), ("1.6.10.30", 46.0), ("1.6.60", 0),
    ("1.6.60.10", SAMPLE_LENGTH), ("1.6.120", 0),
    ("1.7.10", 0),
]
# Quota lines: item, library, quota, quantity in the quota's unit, fee class.
SAMPLE_LINES = [
    ("1.1.10", 1, 6001001, 2.5, 7), ("1.1.10", 1, 6001002, 30.0, 7),
    ("1.1.30", 1, 6002001, 3.0, 8), ("1.1.30", 1, 6002002, 3.0, 8),
    ("1.1.50", 1, 6002003, 1.0, 8),
    ("1.2.10", 10, 1050002, 25.0, 1), ("1.2.10", 10, 1050004, 6.5, 2),
    ("1.2.20.10", 1, 1002004, 125.0, 2), ("1.2.20.10", 1, 1002006, 125.0, 3), ("1.2.20.10", 1, 1002007, 250.0, 3),
    ("1.2.20.20", 1, 1001005, 18.0, 4),
    ("1.2.30.10", 1, 1002009, 96.0, 2), ("1.2.30.10", 1, 1001004, 12.0, 1),
    ("1.2.40.10", 1, 1003002, 82.0, 8), ("1.2.40.20", 1, 1003001, 64.0, 8), ("1.2.40.20", 1, 1003003, 8.5, 8),
    ("1.2.50.10", 1, 1004001, 145.0, 8), ("1.2.50.10", 1, 1004004, 12.0, 8),
    ("1.2.50.20", 1, 1004003, 98.0, 8), ("1.2.50.20", 1, 4004001, 12.6, 8),
    ("1.3.10", 1, 2001001, 268.0, 7),
    ("1.3.20.10", 1, 2002003, 250.0, 7), ("1.3.20.20", 1, 2002001, 262.0, 7), ("1.3.20.20", 1, 2002002, 262.0, 7),
    ("1.3.30", 1, 2003001, 237.5, 6), ("1.3.30", 1, 2003002, 11.875, 6), ("1.3.30", 1, 2003003, 11.875, 6),
    ("1.3.30", 10, 2050003, 4.2, 0),
    ("1.3.40", 1, 2004001, 12.0, 6), ("1.3.40", 1, 2004002, 12.0, 6), ("1.3.40", 1, 2004003, 6.5, 6),
    ("1.4.10", 1, 4001001, 36.0, 8), ("1.4.10", 1, 4002001, 28.0, 8),
    ("1.4.40.10", 1, 4001002, 62.0, 10), ("1.4.40.10", 1, 4001003, 52.4, 10), ("1.4.40.10", 1, 4001004, 8.6, 10),
    ("1.4.40.10", 1, 4004001, 86.5, 10),
    ("1.4.40.20", 1, 4002001, 124.0, 9), ("1.4.40.20", 1, 4002002, 61.0, 9), ("1.4.40.20", 1, 4004001, 142.0, 9),
    ("1.4.40.30", 1, 4003001, 240.0, 9), ("1.4.40.30", 1, 4003002, 96.0, 9), ("1.4.40.30", 1, 4003003, 240.0, 9),
    ("1.4.40.30", 1, 4004002, 18.0, 12),
    ("1.6.10.10", 1, 5001001, 18.6, 8), ("1.6.10.20", 1, 5001002, 98.0, 8), ("1.6.10.30", 1, 5001003, 46.0, 12),
    ("1.7.10", 1, 5002001, 24.0, 8), ("1.7.10", 1, 5002002, 185.0, 8),
    ("1.2.20.20", 1, 7001002, 2.4, 4), ("1.2.20.20", 1, 8002003, 2.4, 3),
    ("1.3.10", 1, 8002001, 5.8, 3), ("1.3.10", 1, 8002002, 5.8, 3),
    ("1.2.50.10", 1, 7001001, 1.67, 4),
    ("1.4.10", 1, 4004001, 3.2, 8),
    ("1.3.40", 1, 2004004, 0.8, 6),
    ("1.1.10", 1, 1002001, 4.5, 2),
    ("1.2.30.10", 1, 1002003, 20.0, 2),
]
# Quantity × price rows of part 2 and the formula items.
SAMPLE_SLDJ = [("2.2", "养护工具（示例）", "套", 2.0, 35000.0)]
SAMPLE_FORMULAS = [("2.3", "办公及生活用家具购置费", "{部颁规定家具购置费}"),
                   ("3.2.1", "建设单位（业主）管理费", "{累进办法建管费}"),
                   ("3.2.2", "工程质量监督费", "{定额建安费}*0.15%"),
                   ("3.2.3", "工程监理费", "{定额建安费}*1.6%"),
                   ("3.2.4", "工程定额测定费", "{定额建安费}*0.17%"),
                   ("3.2.5", "设计文件审查费", "{定额建安费}*0.05%"),
                   ("3.3", "研究试验费", "{定额建安费}*0.2%"),
                   ("10.2", "预备费", "({4}-{3.7}-{3.8}-{3.9})*3%")]


def parse_inserts(path, table):
    rows = []
    for line in open(os.path.join(ROOT, path), encoding="utf-8"):
        if not line.startswith('INSERT INTO "%s"' % table):
            continue
        cols = [c.strip().strip('"') for c in line[line.index("(") + 1:line.index(")")].split(",")]
        body = line[line.index("VALUES (") + 8:line.rindex(");")]
        vals, cur, quoted, i = [], "", False, 0
        while i < len(body):
            ch = body[i]
            if quoted:
                if ch == "'" and i + 1 < len(body) and body[i + 1] == "'":
                    cur += "'"
                    i += 1
                elif ch == "'":
                    quoted = False
                else:
                    cur += ch
            elif ch == "'":
                quoted, cur = True, ""
                vals.append(None)
            elif ch == ",":
                if vals and vals[-1] is None and cur is not None:
                    vals[-1] = cur
                else:
                    vals.append(cur.strip())
                cur = ""
            else:
                cur += ch
            i += 1
        if vals and vals[-1] is None:
            vals[-1] = cur
        else:
            vals.append(cur.strip())
        rows.append(dict(zip(cols, vals)))
    return rows


def sample_project_sql():
    libs = {L.fid: L for L in LIBRARIES}
    quotas = {L.fid: {q[0]: q for q in L.quotas} for L in LIBRARIES}
    sections = {L.fid: {sec[0]: sec[1] for sec in L.sections} for L in LIBRARIES}

    def quota_rows(fid, code):
        _, _, _, cons = quotas[fid][code]
        total = sum(v * PRICE[r] for r, v in cons.items())
        de999 = int(fmt(total, 0))
        rows = [(r, float(cons[r])) for r in sorted(cons, key=lambda c: (c % 1000, c))]
        return rows + [(999, float(de999))]

    def code_text(code):
        t = str(code)
        return "%d～%d～%d" % (int(t[0]), int(t[1:4]), int(t[4:7]))

    out = ["-- 示例数据 (SAMPLE DATA): the sample budget project of ADMIN, written by scripts/gen_sample_data.py. Its",
           "-- route file holds quota lines as selecting their quotas gives them (no adjustment), its unit-price and",
           "-- fee-rate files hold what their own computations give; nothing computed from the route file is shipped.",
           insert("Project", ["PID", "PType", "FileNo", "Name", "BZName", "FHName", "FZName", "UserName"],
                  [1, 0, "示例-001", "示例公路改建工程预算", "示例编制人", "示例复核人", "示例负责人", "ADMIN"])]
    for fid, ftype, name in ((SAMPLE_DJ, 8, "示例单价文件"), (SAMPLE_FL, 9, "示例费率文件"), (SAMPLE_LX, 10, "示例路线")):
        out.append(insert("FileName", ["FID", "FType", "Name", "UserName"], [fid, ftype, name, "ADMIN"]))
    for fid, ftype in ((1, 1), (10, 1), (SAMPLE_DJ, 8), (SAMPLE_FL, 9), (SAMPLE_LX, 10)):
        out.append(insert("Proj_File", ["PID", "FID", "FType"], [1, fid, ftype]))

    params = parse_inserts("data/system/20_property_templates.sql", "ParamXM")

    def template(no):
        return sorted(((int(p["Row"]), p["Name"], float(p["PValue"]), int(p["Type"]),
                        None if p["XM_ID"] == "NULL" else int(p["XM_ID"])) for p in params if int(p["TableNo"]) == no))

    # The fee-rate file: its sheet and the rates of its twelve classes by the lookup in standard 9.
    sheet_fl = template(0)
    values_fl = {name: SAMPLE_FL_PARAMS.get(name, pv) for _, name, pv, _, _ in sheet_fl}
    standard = {(xm, p): rates for xm, p, _, rates in standard_rows(1.0)}
    rates = {c: {} for c in range(1, 13)}
    for c in range(1, 13):
        rates[c][13] = standard[(13, 1)][c - 1]
    for row, name, _, _, xm in sheet_fl[1:]:
        d = values_fl[name]
        if d == 0 or not xm:
            continue
        if xm in (23, 26):
            points = FOOD_POINTS if xm == 23 else TRANSFER_POINTS
            lo = max(p for p in points if p <= d)
            hi = min(p for p in points if p > d)
            for c in range(1, 13):
                a, b = standard[(xm, lo)][c - 1], standard[(xm, hi)][c - 1]
                rates[c][xm] = a + fmt((b - a) * (d - lo) / (hi - lo), 3)
        elif xm == 310:
            for c in range(1, 13):
                rates[c][31] = rates[c].get(31, 0.0) - standard[(31, 0)][c - 1]
        else:
            for c in range(1, 13):
                rates[c][xm] = standard[(xm, d)][c - 1]
    for row, name, _, _, _ in sheet_fl:
        out.append(insert("Propertys", ["FID", "Row", "PValue"], [SAMPLE_FL, row, float(values_fl[name])]))
    cols = ["FID", "Code", "Name"] + ["Value%d" % x for x in list(range(11, 18)) + list(range(21, 27)) + [31, 32]] + \
        ["ZJFL", "XCFL", "JJFL"]
    for c in range(1, 13):
        r = rates[c]
        vals = [float(r.get(x, 0.0)) for x in list(range(11, 18)) + list(range(21, 27)) + [31, 32]]
        zj = fmt(sum(r.get(x, 0.0) for x in range(11, 18)), 3)
        xc = fmt(sum(r.get(x, 0.0) for x in range(21, 27)), 3)
        jj = fmt(sum(r.get(x, 0.0) for x in (31, 32)), 3)
        out.append(insert("List_FL", cols, [SAMPLE_FL, c, FL_CLASS[c]] + vals + [zj, xc, jj]))

    # The route file: the standard items of a new budget route file, the sample's items below the chapters.
    xm = {r["WBS"]: r for r in parse_inserts("data/system/30_standard_items.sql", "List_XM")
          if r["PType"] == "0" and r["FType"] == "10"}
    wanted = {w for w, r in xm.items() if not (w.startswith("1.") and int(r["Class"]) >= 3)}
    quantity = dict(SAMPLE_ITEMS)
    for w in quantity:
        parts = w.split(".")
        for i in range(1, len(parts) + 1):
            wanted.add(".".join(parts[:i]))
    lined = {l[0] for l in SAMPLE_LINES}
    formula = {f[0] for f in SAMPLE_FORMULAS}
    sldj = {f[0] for f in SAMPLE_SLDJ}
    order = sorted(wanted, key=lambda w: [int(x) for x in w.split(".")])
    for sort, w in enumerate(order, 1):
        r = xm[w]
        unit = None if r["Unit"] == "NULL" else r["Unit"]
        sl = float(quantity.get(w, 0.0))
        if unit == "公路公里":
            sl = SAMPLE_LENGTH
        out.append(insert("List", ["FID", "WBS", "Parent", "Class", "intMe", "strMe", "Name", "Unit", "lngSort",
                                   "SLValue1", "isLM_DE", "isLM_SLDJ", "isLM_Fml"],
                          [SAMPLE_LX, w, r["Parent"], int(r["Class"]), int(r["intMe"]), r["strMe"], r["Name"], unit,
                           sort, sl, w in lined, w in sldj, w in formula]))
    deid = 0
    counts = {}
    for w, fid, code, qty, flno in SAMPLE_LINES:
        deid += 1
        counts[w] = counts.get(w, 0) + 1
        _, name, unit, _ = quotas[fid][code]
        out.append(insert("SubList", ["DEID", "FID", "WBS", "DECount", "DECode", "FID_DE", "DEType", "CodeText",
                                      "ItemName", "SubItemName", "Unit", "Value", "FLNo"],
                          [deid, SAMPLE_LX, w, counts[w], code, fid, 1, code_text(code), sections[fid][code // 1000],
                           name, unit, float(qty), flno]))
        for rcj, v in quota_rows(fid, code):
            out.append(insert("Value", ["FID", "DEID", "RCJCode", "DEValue"], [SAMPLE_LX, deid, rcj, v]))
        if fid in (1, 2):
            for cl, v in DEPB_HL.get(code, []):
                out.append(insert("TZPB_HL", ["FID", "DEID", "CLCode", "Name", "DEPBValue"],
                                  [SAMPLE_LX, deid, cl, NAME[cl], float(v)]))
        if fid == 1:
            for mix, rg, amount in DEPB_SJ.get(code, []):
                out.append(insert("TZPB_SJ", ["FID", "DEID", "DEPBCode", "DEPBName", "DEPBWork", "DEPBValue",
                                              "TZPBValue"],
                                  [SAMPLE_LX, deid, mix, MIX[mix][0], float(rg), float(amount), float(amount)]))
    for n, (w, name, unit, sl, dj) in enumerate(SAMPLE_SLDJ, 1):
        out.append(insert("SubList_SLDJ", ["FID", "WBS", "ItemCount", "Name", "Unit", "SLValue", "DJValue", "JEValue"],
                          [SAMPLE_LX, w, 1, name, unit, sl, dj, fmt(sl * dj, 2)]))
    for item_id, (w, name, fml) in enumerate(SAMPLE_FORMULAS, 1):
        out.append(insert("SubList_Fml", ["FID", "WBS", "ItemID", "ItemCount", "Name", "ComputFml"],
                          [SAMPLE_LX, w, item_id, 1, name, fml]))
    route_values = {"预算单价文件": SAMPLE_DJ, "综合费率文件": SAMPLE_FL, "汇总序号": 1, "路线公里长": SAMPLE_LENGTH,
                    "公路等级": 2, "新建/改建": 1, "地形": 0, "工程所在地": 6, "平均养护月数": 6,
                    "雨季施工增工率": dezg(10, 0, values_fl["雨季施工"]), "冬季施工增工率": dezg(10, 1, values_fl["冬季施工"])}
    for row, name, pv, _, _ in template(1):
        out.append(insert("Propertys", ["FID", "Row", "PValue"], [SAMPLE_LX, row, float(route_values.get(name, pv))]))

    # The unit-price file: a price for every code the route brings into table 02, the machines by their shifts.
    used = {rcj for w, fid, code, _, _ in SAMPLE_LINES for rcj, _ in quota_rows(fid, code)}
    machines = sorted(c for c in used if c in DEJX)
    if machines:
        used |= {3} | set(range(263, 270))
    dj_values = {"船舶工日单价": SAMPLE_SHIP_LABOUR, "潜水人工单价": SAMPLE_DIVER_LABOUR}
    sheet_dj = template(10)
    for row, name, pv, _, _ in sheet_dj:
        out.append(insert("Propertys", ["FID", "Row", "PValue"], [SAMPLE_DJ, row, float(dj_values.get(name, pv))]))
    factor = dict((name, pv) for _, name, pv, _, _ in sheet_dj)["不变费用系数"]
    price = {}
    for c in sorted(used):
        m = c % 1000
        if c in DEJX:
            continue
        if c in (391, 392, 393, 400, 998, 999):
            price[c] = 1.0
        elif c == 394:
            price[c] = 0.0
        elif m < 10:
            price[c] = SAMPLE_LABOUR
        else:
            price[c] = fmt(PRICE[c] * 1.06, 2)
    taxes = {code: fmt((yl * tyl * my + sj * tsj) / works, 2) for code, yl, sj, tyl, tsj, my, works in MACHINE_TAXES}
    gy11 = []
    for c in machines:
        debb, kb, de3, fuel = DEJX[c]
        m = c % 1000
        labour = SAMPLE_SHIP_LABOUR if 955 <= m <= 971 else SAMPLE_DIVER_LABOUR if m == 985 else price[3]
        fy = {3: fmt(de3 * labour, 3)}
        for f in range(263, 270):
            fy[f] = fmt(fuel.get(f, 0) * price[f], 3) if price[f] != 0 else 0.0
        fybb = fmt(debb * factor, 3)
        sj = taxes.get(c, 0.0)
        kbv = fy[3] + sum(fy[f] for f in range(263, 270)) + sj
        value = fybb + kbv
        price[c] = value
        gy11.append([SAMPLE_DJ, c, debb, kbv, float(de3)] + [float(fuel.get(f, 0)) for f in range(263, 270)] +
                    [fy[3]] + [fy[f] for f in range(263, 270)] + [fybb, sj, value])
    for c in sorted(price):
        out.append(insert("List_DJ", ["FID", "Code", "Value"], [SAMPLE_DJ, c, price[c]]))
    cols11 = ["FID", "JXCode", "DEBBValue", "KBValue", "DE3"] + ["DE%d" % f for f in range(263, 270)] + ["FY3"] + \
        ["FY%d" % f for f in range(263, 270)] + ["FYBBValue", "SJValue", "Value"]
    for r in gy11:
        out.append(insert("GYBB11", cols11, r))
    out += ["-- Counters continue above the sample project's numbers (the rows above raised them already; kept",
            "-- explicit as for FileName)."]
    for name, seq in (("Project", 1), ("SubList", deid), ("SubList_Fml", len(SAMPLE_FORMULAS))):
        out.append("UPDATE sqlite_sequence SET seq = %d WHERE name = '%s' AND seq < %d;" % (seq, name, seq))
    return out


def dezg(ftype, season, zone):
    """The extra labour rate of DEZG (the same for route and bridge files), as regions_sql writes it."""
    if zone == 0:
        return 0.0
    return fmt(0.3 * zone, 2) if season == 0 else fmt(0.7 + 0.5 * (zone - 1), 2)


FL_CLASS = ["不计综合费", "人 工 土 方", "机 械 土 方", "汽 车 运 土", "人 工 石 方", "机 械 石 方", "高 级 路 面",
            "其 他 路 面", "构 造 物 \u2160", "构 造 物 \u2161", "技术复杂大桥", "隧 \u3000 \u3000 道", "钢 桥 上 部"]


def write(path, lines):
    full = os.path.join(ROOT, path)
    with open(full, "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


def main():
    write("data/system/40_sample_dictionaries.sql", dictionaries_sql())
    write("data/system/50_sample_indicators.sql", indicators_sql())
    for L in LIBRARIES:
        write("data/library/fid%d_%s.sql" % (L.fid, L.stem), library_sql(L))
    write("data/system/60_sample_project.sql", sample_project_sql())
    # The chapter rows of the templates, for QuotaLibraryDb (kept in step with CHAPTERS by a test).
    print("chapters:", {k: [c for c, _ in v] for k, v in CHAPTERS.items()})


if __name__ == "__main__":
    main()
