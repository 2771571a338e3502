-- 示例数据 (SAMPLE DATA). A small sample of the dictionaries so that a new user can create a project
-- and a route file and compute it end to end. The names, prices and rates below are illustrations,
-- not a published national standard: real standards and libraries come in through the import commands.

-- Labour, material and machine resources (Code Mod 1000: below 10 labour, 10 … 391 materials,
-- 392 and above machines, 999 the base-price row of a quota).
INSERT INTO "List_DEDJ" ("Code", "Name", "Unit", "Value", "IsKey", "IsNew") VALUES (1, '人工', '工日', 16.02, 0, 0);
INSERT INTO "List_DEDJ" ("Code", "Name", "Unit", "Value", "IsKey", "IsNew") VALUES (3, '机械工', '工日', 16.02, 0, 0);
INSERT INTO "List_DEDJ" ("Code", "Name", "Unit", "Value", "IsKey", "IsNew") VALUES (31, '32.5级水泥', 't', 320, 1, 0);
INSERT INTO "List_DEDJ" ("Code", "Name", "Unit", "Value", "IsKey", "IsNew") VALUES (51, '中（粗）砂', 'm3', 60, 0, 0);
INSERT INTO "List_DEDJ" ("Code", "Name", "Unit", "Value", "IsKey", "IsNew") VALUES (61, '碎石（4cm）', 'm3', 55, 0, 0);
INSERT INTO "List_DEDJ" ("Code", "Name", "Unit", "Value", "IsKey", "IsNew") VALUES (101, '原木', 'm3', 550, 1, 0);
INSERT INTO "List_DEDJ" ("Code", "Name", "Unit", "Value", "IsKey", "IsNew") VALUES (102, '锯材', 'm3', 750, 1, 0);
INSERT INTO "List_DEDJ" ("Code", "Name", "Unit", "Value", "IsKey", "IsNew") VALUES (111, '光圆钢筋', 't', 2800, 1, 0);
INSERT INTO "List_DEDJ" ("Code", "Name", "Unit", "Value", "IsKey", "IsNew") VALUES (112, '带肋钢筋', 't', 2900, 1, 0);
INSERT INTO "List_DEDJ" ("Code", "Name", "Unit", "Value", "IsKey", "IsNew") VALUES (231, '电焊条', 'kg', 4.9, 0, 0);
INSERT INTO "List_DEDJ" ("Code", "Name", "Unit", "Value", "IsKey", "IsNew") VALUES (263, '汽油', 'kg', 2.9, 0, 0);
INSERT INTO "List_DEDJ" ("Code", "Name", "Unit", "Value", "IsKey", "IsNew") VALUES (264, '柴油', 'kg', 2.8, 0, 0);
INSERT INTO "List_DEDJ" ("Code", "Name", "Unit", "Value", "IsKey", "IsNew") VALUES (265, '煤', 't', 265, 0, 0);
INSERT INTO "List_DEDJ" ("Code", "Name", "Unit", "Value", "IsKey", "IsNew") VALUES (266, '电', 'kW·h', 0.55, 0, 0);
INSERT INTO "List_DEDJ" ("Code", "Name", "Unit", "Value", "IsKey", "IsNew") VALUES (267, '水', 'm3', 0.5, 0, 0);
INSERT INTO "List_DEDJ" ("Code", "Name", "Unit", "Value", "IsKey", "IsNew") VALUES (268, '木柴', 'kg', 0.16, 0, 0);
INSERT INTO "List_DEDJ" ("Code", "Name", "Unit", "Value", "IsKey", "IsNew") VALUES (269, '重油', 'kg', 2, 0, 0);
INSERT INTO "List_DEDJ" ("Code", "Name", "Unit", "Value", "IsKey", "IsNew") VALUES (391, '其他材料费', '元', 1, 0, 0);
INSERT INTO "List_DEDJ" ("Code", "Name", "Unit", "Value", "IsKey", "IsNew") VALUES (392, '其他机械使用费', '元', 1, 0, 0);
INSERT INTO "List_DEDJ" ("Code", "Name", "Unit", "Value", "IsKey", "IsNew") VALUES (400, '其他费用', '元', 1, 0, 0);
INSERT INTO "List_DEDJ" ("Code", "Name", "Unit", "Value", "IsKey", "IsNew") VALUES (403, '75kW以内履带式推土机', '台班', 480, 0, 0);
INSERT INTO "List_DEDJ" ("Code", "Name", "Unit", "Value", "IsKey", "IsNew") VALUES (436, '1.0m3以内单斗挖掘机', '台班', 690, 0, 0);
INSERT INTO "List_DEDJ" ("Code", "Name", "Unit", "Value", "IsKey", "IsNew") VALUES (480, '8t以内自卸汽车', '台班', 330, 0, 0);
INSERT INTO "List_DEDJ" ("Code", "Name", "Unit", "Value", "IsKey", "IsNew") VALUES (501, '250L以内混凝土搅拌机', '台班', 95, 0, 0);
INSERT INTO "List_DEDJ" ("Code", "Name", "Unit", "Value", "IsKey", "IsNew") VALUES (998, '小型机具使用费', '元', 1, 0, 0);
INSERT INTO "List_DEDJ" ("Code", "Name", "Unit", "Value", "IsKey", "IsNew") VALUES (999, '定额基价', '元', 1, 0, 0);

-- Material defaults of the price build-up: loss, handling-loss and storage rates (%), unit weight (t).
INSERT INTO "DECL" ("Code", "SHRate", "ZXRate", "BGRate", "MZValue") VALUES (31, 1, 0.4, 2.5, 1.01);
INSERT INTO "DECL" ("Code", "SHRate", "ZXRate", "BGRate", "MZValue") VALUES (51, 2.5, 1, 2.5, 1.5);
INSERT INTO "DECL" ("Code", "SHRate", "ZXRate", "BGRate", "MZValue") VALUES (61, 1, 1, 2.5, 1.5);
INSERT INTO "DECL" ("Code", "SHRate", "ZXRate", "BGRate", "MZValue") VALUES (101, 0, 0, 2.5, 1);
INSERT INTO "DECL" ("Code", "SHRate", "ZXRate", "BGRate", "MZValue") VALUES (102, 0, 0, 2.5, 1);
INSERT INTO "DECL" ("Code", "SHRate", "ZXRate", "BGRate", "MZValue") VALUES (111, 0, 0, 2.5, 1);
INSERT INTO "DECL" ("Code", "SHRate", "ZXRate", "BGRate", "MZValue") VALUES (112, 0, 0, 2.5, 1);

-- Machine-shift quotas: fixed part, variable part, crew labour days and fuel/energy per shift.
INSERT INTO "DEJX" ("JXCode", "DEBBValue", "KBValue", "DE3", "DE263", "DE264", "DE265", "DE266", "DE267", "DE268", "DE269") VALUES (403, 160, 0, 2, 0, 55, 0, 0, 0, 0, 0);
INSERT INTO "DEJX" ("JXCode", "DEBBValue", "KBValue", "DE3", "DE263", "DE264", "DE265", "DE266", "DE267", "DE268", "DE269") VALUES (436, 260, 0, 2, 0, 60, 0, 0, 0, 0, 0);
INSERT INTO "DEJX" ("JXCode", "DEBBValue", "KBValue", "DE3", "DE263", "DE264", "DE265", "DE266", "DE267", "DE268", "DE269") VALUES (480, 110, 0, 1, 40, 0, 0, 0, 0, 0, 0);
INSERT INTO "DEJX" ("JXCode", "DEBBValue", "KBValue", "DE3", "DE263", "DE264", "DE265", "DE266", "DE267", "DE268", "DE269") VALUES (501, 25, 0, 1, 0, 0, 0, 25, 0, 0, 0);
INSERT INTO "DEJX_STD" ("JXCode", "DEBBValue", "KBValue", "DE3", "DE263", "DE264", "DE265", "DE266", "DE267", "DE268", "DE269") VALUES (403, 160, 0, 2, 0, 55, 0, 0, 0, 0, 0);
INSERT INTO "DEJX_STD" ("JXCode", "DEBBValue", "KBValue", "DE3", "DE263", "DE264", "DE265", "DE266", "DE267", "DE268", "DE269") VALUES (436, 260, 0, 2, 0, 60, 0, 0, 0, 0, 0);
INSERT INTO "DEJX_STD" ("JXCode", "DEBBValue", "KBValue", "DE3", "DE263", "DE264", "DE265", "DE266", "DE267", "DE268", "DE269") VALUES (480, 110, 0, 1, 40, 0, 0, 0, 0, 0, 0);
INSERT INTO "DEJX_STD" ("JXCode", "DEBBValue", "KBValue", "DE3", "DE263", "DE264", "DE265", "DE266", "DE267", "DE268", "DE269") VALUES (501, 25, 0, 1, 0, 0, 0, 25, 0, 0, 0);

-- Road-maintenance fee and vehicle tax per machine shift of the built-in standard 8.
INSERT INTO "DEJX_SJ" ("FID", "JXCode", "JE_tm_YL", "JE_ty_SJ", "t_YL", "t_SJ", "m_y", "Works_y", "SJValue") VALUES (8, 480, 150, 48, 8, 8, 12, 240, 61.6);
INSERT INTO "DEJX_SJ_STD" ("FID", "JXCode", "JE_tm_YL", "JE_ty_SJ", "t_YL", "t_SJ", "m_y", "Works_y", "SJValue") VALUES (8, 480, 150, 48, 8, 8, 12, 240, 61.6);

-- Means of transport of the freight computation (0 is the own transport by quotas).
INSERT INTO "CLTools" ("ToolNo", "Name") VALUES (1, '火车');
INSERT INTO "CLTools" ("ToolNo", "Name") VALUES (2, '汽车');
INSERT INTO "CLTools" ("ToolNo", "Name") VALUES (3, '船舶');
INSERT INTO "CLTools" ("ToolNo", "Name") VALUES (4, '马车');
INSERT INTO "CLTools" ("ToolNo", "Name") VALUES (5, '手推车');
INSERT INTO "CLTools" ("ToolNo", "Name") VALUES (6, '拖拉机');

-- Regions of the estimate fee indicators.
INSERT INTO "WhereOff" ("DQNo", "Name") VALUES (0, '内蒙古');
INSERT INTO "WhereOff" ("DQNo", "Name") VALUES (1, '山西');
INSERT INTO "WhereOff" ("DQNo", "Name") VALUES (2, '河北');
INSERT INTO "WhereOff" ("DQNo", "Name") VALUES (3, '辽宁');
INSERT INTO "WhereOff" ("DQNo", "Name") VALUES (4, '吉林');
INSERT INTO "WhereOff" ("DQNo", "Name") VALUES (5, '黑龙江');
INSERT INTO "WhereOff" ("DQNo", "Name") VALUES (6, '江苏');
INSERT INTO "WhereOff" ("DQNo", "Name") VALUES (7, '浙江');
INSERT INTO "WhereOff" ("DQNo", "Name") VALUES (8, '安徽');
INSERT INTO "WhereOff" ("DQNo", "Name") VALUES (9, '江西');
INSERT INTO "WhereOff" ("DQNo", "Name") VALUES (10, '山东');
INSERT INTO "WhereOff" ("DQNo", "Name") VALUES (11, '福建');
INSERT INTO "WhereOff" ("DQNo", "Name") VALUES (12, '河南');
INSERT INTO "WhereOff" ("DQNo", "Name") VALUES (13, '湖北');
INSERT INTO "WhereOff" ("DQNo", "Name") VALUES (14, '湖南');
INSERT INTO "WhereOff" ("DQNo", "Name") VALUES (15, '广东');
INSERT INTO "WhereOff" ("DQNo", "Name") VALUES (16, '广西');
INSERT INTO "WhereOff" ("DQNo", "Name") VALUES (17, '海南');
INSERT INTO "WhereOff" ("DQNo", "Name") VALUES (18, '西藏');
INSERT INTO "WhereOff" ("DQNo", "Name") VALUES (19, '四川');
INSERT INTO "WhereOff" ("DQNo", "Name") VALUES (20, '贵州');
INSERT INTO "WhereOff" ("DQNo", "Name") VALUES (21, '云南');
INSERT INTO "WhereOff" ("DQNo", "Name") VALUES (22, '陕西');
INSERT INTO "WhereOff" ("DQNo", "Name") VALUES (23, '甘肃');
INSERT INTO "WhereOff" ("DQNo", "Name") VALUES (24, '青海');
INSERT INTO "WhereOff" ("DQNo", "Name") VALUES (25, '宁夏');
INSERT INTO "WhereOff" ("DQNo", "Name") VALUES (26, '新疆');

-- Fee items of the fee-rate standards and the built-in standard 9 (rates in % for fee classes 1 … 12).
INSERT INTO "List_FLDE" ("XM_ID", "Name") VALUES (11, '冬季施工增加费');
INSERT INTO "List_FLDE" ("XM_ID", "Name") VALUES (12, '雨季施工增加费');
INSERT INTO "List_FLDE" ("XM_ID", "Name") VALUES (13, '夜间施工增加费');
INSERT INTO "List_FLDE" ("XM_ID", "Name") VALUES (14, '高原地区施工增加费');
INSERT INTO "List_FLDE" ("XM_ID", "Name") VALUES (15, '沿海地区工程施工增加费');
INSERT INTO "List_FLDE" ("XM_ID", "Name") VALUES (16, '行车干扰工程施工增加费');
INSERT INTO "List_FLDE" ("XM_ID", "Name") VALUES (17, '施工辅助费');
INSERT INTO "List_FLDE" ("XM_ID", "Name") VALUES (21, '临时设施费');
INSERT INTO "List_FLDE" ("XM_ID", "Name") VALUES (22, '现场管理基本费用');
INSERT INTO "List_FLDE" ("XM_ID", "Name") VALUES (23, '主副食运费补贴');
INSERT INTO "List_FLDE" ("XM_ID", "Name") VALUES (24, '职工探亲路费');
INSERT INTO "List_FLDE" ("XM_ID", "Name") VALUES (25, '职工取暖补贴');
INSERT INTO "List_FLDE" ("XM_ID", "Name") VALUES (26, '工地转移费');
INSERT INTO "List_FLDE" ("XM_ID", "Name") VALUES (31, '企业管理基本费用');
INSERT INTO "List_FLDE" ("XM_ID", "Name") VALUES (32, '财务费用');
INSERT INTO "Value_FLDE" ("FID", "XM_ID", "PValue", "Name", "Value1", "Value2", "Value3", "Value4", "Value5", "Value6", "Value7", "Value8", "Value9", "Value10", "Value11", "Value12") VALUES (9, 11, 0, '不计', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
INSERT INTO "Value_FLDE" ("FID", "XM_ID", "PValue", "Name", "Value1", "Value2", "Value3", "Value4", "Value5", "Value6", "Value7", "Value8", "Value9", "Value10", "Value11", "Value12") VALUES (9, 11, 1, '冬一区', 0.28, 0.44, 0.59, 0, 0, 0.37, 0.46, 0.58, 0.66, 0.6, 0, 0);
INSERT INTO "Value_FLDE" ("FID", "XM_ID", "PValue", "Name", "Value1", "Value2", "Value3", "Value4", "Value5", "Value6", "Value7", "Value8", "Value9", "Value10", "Value11", "Value12") VALUES (9, 11, 2, '冬二区', 0.44, 0.67, 0.88, 0, 0, 0.55, 0.69, 0.87, 0.99, 0.9, 0, 0);
INSERT INTO "Value_FLDE" ("FID", "XM_ID", "PValue", "Name", "Value1", "Value2", "Value3", "Value4", "Value5", "Value6", "Value7", "Value8", "Value9", "Value10", "Value11", "Value12") VALUES (9, 12, 0, '不计', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
INSERT INTO "Value_FLDE" ("FID", "XM_ID", "PValue", "Name", "Value1", "Value2", "Value3", "Value4", "Value5", "Value6", "Value7", "Value8", "Value9", "Value10", "Value11", "Value12") VALUES (9, 12, 1, 'Ⅰ区', 0.03, 0.04, 0.04, 0.02, 0.02, 0.04, 0.04, 0.03, 0.03, 0.03, 0, 0.03);
INSERT INTO "Value_FLDE" ("FID", "XM_ID", "PValue", "Name", "Value1", "Value2", "Value3", "Value4", "Value5", "Value6", "Value7", "Value8", "Value9", "Value10", "Value11", "Value12") VALUES (9, 12, 2, 'Ⅱ区', 0.06, 0.07, 0.08, 0.04, 0.04, 0.07, 0.07, 0.06, 0.06, 0.06, 0, 0.05);
INSERT INTO "Value_FLDE" ("FID", "XM_ID", "PValue", "Name", "Value1", "Value2", "Value3", "Value4", "Value5", "Value6", "Value7", "Value8", "Value9", "Value10", "Value11", "Value12") VALUES (9, 13, 1, '夜间施工', 0, 0, 0, 0, 0, 0, 0, 0, 0.5, 0.5, 0, 0);
INSERT INTO "Value_FLDE" ("FID", "XM_ID", "PValue", "Name", "Value1", "Value2", "Value3", "Value4", "Value5", "Value6", "Value7", "Value8", "Value9", "Value10", "Value11", "Value12") VALUES (9, 14, 0, '不计', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
INSERT INTO "Value_FLDE" ("FID", "XM_ID", "PValue", "Name", "Value1", "Value2", "Value3", "Value4", "Value5", "Value6", "Value7", "Value8", "Value9", "Value10", "Value11", "Value12") VALUES (9, 14, 1, '海拔2001～2500m', 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7);
INSERT INTO "Value_FLDE" ("FID", "XM_ID", "PValue", "Name", "Value1", "Value2", "Value3", "Value4", "Value5", "Value6", "Value7", "Value8", "Value9", "Value10", "Value11", "Value12") VALUES (9, 15, 0, '不计', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
INSERT INTO "Value_FLDE" ("FID", "XM_ID", "PValue", "Name", "Value1", "Value2", "Value3", "Value4", "Value5", "Value6", "Value7", "Value8", "Value9", "Value10", "Value11", "Value12") VALUES (9, 15, 1, '计', 0, 0, 0, 0, 0, 0.15, 0.15, 0.15, 0.15, 0.15, 0, 0.15);
INSERT INTO "Value_FLDE" ("FID", "XM_ID", "PValue", "Name", "Value1", "Value2", "Value3", "Value4", "Value5", "Value6", "Value7", "Value8", "Value9", "Value10", "Value11", "Value12") VALUES (9, 16, 0, '不计', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
INSERT INTO "Value_FLDE" ("FID", "XM_ID", "PValue", "Name", "Value1", "Value2", "Value3", "Value4", "Value5", "Value6", "Value7", "Value8", "Value9", "Value10", "Value11", "Value12") VALUES (9, 16, 1, '昼夜双向行车51～100辆', 1.3, 1.3, 1.3, 1.3, 1.3, 0.9, 0.9, 1, 1, 1, 0, 0);
INSERT INTO "Value_FLDE" ("FID", "XM_ID", "PValue", "Name", "Value1", "Value2", "Value3", "Value4", "Value5", "Value6", "Value7", "Value8", "Value9", "Value10", "Value11", "Value12") VALUES (9, 17, 0, '不计', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
INSERT INTO "Value_FLDE" ("FID", "XM_ID", "PValue", "Name", "Value1", "Value2", "Value3", "Value4", "Value5", "Value6", "Value7", "Value8", "Value9", "Value10", "Value11", "Value12") VALUES (9, 17, 1, '计', 0.89, 0.49, 0.16, 0.85, 0.46, 0.8, 0.74, 1.3, 1.56, 3.03, 1.23, 0.56);
INSERT INTO "Value_FLDE" ("FID", "XM_ID", "PValue", "Name", "Value1", "Value2", "Value3", "Value4", "Value5", "Value6", "Value7", "Value8", "Value9", "Value10", "Value11", "Value12") VALUES (9, 21, 1, '一类地区', 1.57, 1.42, 0.92, 1.6, 1.48, 1.92, 1.87, 2.65, 3.14, 5.81, 2.42, 1.46);
INSERT INTO "Value_FLDE" ("FID", "XM_ID", "PValue", "Name", "Value1", "Value2", "Value3", "Value4", "Value5", "Value6", "Value7", "Value8", "Value9", "Value10", "Value11", "Value12") VALUES (9, 21, 2, '二类地区', 1.7, 1.54, 1, 1.73, 1.6, 2.08, 2.02, 2.87, 3.4, 6.29, 2.62, 1.58);
INSERT INTO "Value_FLDE" ("FID", "XM_ID", "PValue", "Name", "Value1", "Value2", "Value3", "Value4", "Value5", "Value6", "Value7", "Value8", "Value9", "Value10", "Value11", "Value12") VALUES (9, 21, 3, '三类地区', 1.83, 1.65, 1.07, 1.86, 1.72, 2.24, 2.17, 3.09, 3.66, 6.77, 2.82, 1.7);
INSERT INTO "Value_FLDE" ("FID", "XM_ID", "PValue", "Name", "Value1", "Value2", "Value3", "Value4", "Value5", "Value6", "Value7", "Value8", "Value9", "Value10", "Value11", "Value12") VALUES (9, 22, 1, '一类地区', 3.36, 1.77, 1.4, 3.1, 1.77, 2.62, 2.37, 4.35, 5.52, 8.94, 4.73, 2.22);
INSERT INTO "Value_FLDE" ("FID", "XM_ID", "PValue", "Name", "Value1", "Value2", "Value3", "Value4", "Value5", "Value6", "Value7", "Value8", "Value9", "Value10", "Value11", "Value12") VALUES (9, 22, 2, '二类地区', 3.62, 1.91, 1.51, 3.34, 1.91, 2.82, 2.55, 4.69, 5.95, 9.63, 5.1, 2.39);
INSERT INTO "Value_FLDE" ("FID", "XM_ID", "PValue", "Name", "Value1", "Value2", "Value3", "Value4", "Value5", "Value6", "Value7", "Value8", "Value9", "Value10", "Value11", "Value12") VALUES (9, 22, 3, '三类地区', 3.88, 2.05, 1.62, 3.58, 2.05, 3.02, 2.73, 5.03, 6.38, 10.32, 5.47, 2.56);
INSERT INTO "Value_FLDE" ("FID", "XM_ID", "PValue", "Name", "Value1", "Value2", "Value3", "Value4", "Value5", "Value6", "Value7", "Value8", "Value9", "Value10", "Value11", "Value12") VALUES (9, 23, 0, '每增加10km', 0.01, 0.01, 0.01, 0.01, 0.01, 0.01, 0.01, 0.02, 0.02, 0.03, 0.02, 0.01);
INSERT INTO "Value_FLDE" ("FID", "XM_ID", "PValue", "Name", "Value1", "Value2", "Value3", "Value4", "Value5", "Value6", "Value7", "Value8", "Value9", "Value10", "Value11", "Value12") VALUES (9, 23, 1, '1km', 0.03, 0.02, 0.01, 0.03, 0.02, 0.03, 0.03, 0.04, 0.04, 0.06, 0.04, 0.02);
INSERT INTO "Value_FLDE" ("FID", "XM_ID", "PValue", "Name", "Value1", "Value2", "Value3", "Value4", "Value5", "Value6", "Value7", "Value8", "Value9", "Value10", "Value11", "Value12") VALUES (9, 23, 3, '3km', 0.07, 0.05, 0.03, 0.07, 0.05, 0.06, 0.06, 0.08, 0.1, 0.14, 0.08, 0.05);
INSERT INTO "Value_FLDE" ("FID", "XM_ID", "PValue", "Name", "Value1", "Value2", "Value3", "Value4", "Value5", "Value6", "Value7", "Value8", "Value9", "Value10", "Value11", "Value12") VALUES (9, 23, 5, '5km', 0.1, 0.07, 0.05, 0.1, 0.07, 0.09, 0.09, 0.13, 0.15, 0.21, 0.12, 0.07);
INSERT INTO "Value_FLDE" ("FID", "XM_ID", "PValue", "Name", "Value1", "Value2", "Value3", "Value4", "Value5", "Value6", "Value7", "Value8", "Value9", "Value10", "Value11", "Value12") VALUES (9, 23, 8, '8km', 0.13, 0.09, 0.06, 0.13, 0.09, 0.12, 0.11, 0.16, 0.19, 0.27, 0.15, 0.09);
INSERT INTO "Value_FLDE" ("FID", "XM_ID", "PValue", "Name", "Value1", "Value2", "Value3", "Value4", "Value5", "Value6", "Value7", "Value8", "Value9", "Value10", "Value11", "Value12") VALUES (9, 23, 10, '10km', 0.15, 0.11, 0.07, 0.15, 0.11, 0.14, 0.13, 0.19, 0.22, 0.32, 0.18, 0.11);
INSERT INTO "Value_FLDE" ("FID", "XM_ID", "PValue", "Name", "Value1", "Value2", "Value3", "Value4", "Value5", "Value6", "Value7", "Value8", "Value9", "Value10", "Value11", "Value12") VALUES (9, 23, 15, '15km', 0.19, 0.14, 0.09, 0.19, 0.14, 0.17, 0.17, 0.24, 0.28, 0.4, 0.23, 0.14);
INSERT INTO "Value_FLDE" ("FID", "XM_ID", "PValue", "Name", "Value1", "Value2", "Value3", "Value4", "Value5", "Value6", "Value7", "Value8", "Value9", "Value10", "Value11", "Value12") VALUES (9, 23, 20, '20km', 0.23, 0.17, 0.11, 0.23, 0.17, 0.21, 0.2, 0.29, 0.34, 0.49, 0.28, 0.17);
INSERT INTO "Value_FLDE" ("FID", "XM_ID", "PValue", "Name", "Value1", "Value2", "Value3", "Value4", "Value5", "Value6", "Value7", "Value8", "Value9", "Value10", "Value11", "Value12") VALUES (9, 23, 25, '25km', 0.27, 0.2, 0.13, 0.27, 0.2, 0.24, 0.23, 0.34, 0.4, 0.57, 0.32, 0.2);
INSERT INTO "Value_FLDE" ("FID", "XM_ID", "PValue", "Name", "Value1", "Value2", "Value3", "Value4", "Value5", "Value6", "Value7", "Value8", "Value9", "Value10", "Value11", "Value12") VALUES (9, 23, 30, '30km', 0.31, 0.22, 0.14, 0.31, 0.22, 0.28, 0.27, 0.39, 0.45, 0.64, 0.37, 0.22);
INSERT INTO "Value_FLDE" ("FID", "XM_ID", "PValue", "Name", "Value1", "Value2", "Value3", "Value4", "Value5", "Value6", "Value7", "Value8", "Value9", "Value10", "Value11", "Value12") VALUES (9, 23, 40, '40km', 0.37, 0.27, 0.17, 0.37, 0.27, 0.33, 0.32, 0.47, 0.55, 0.78, 0.45, 0.27);
INSERT INTO "Value_FLDE" ("FID", "XM_ID", "PValue", "Name", "Value1", "Value2", "Value3", "Value4", "Value5", "Value6", "Value7", "Value8", "Value9", "Value10", "Value11", "Value12") VALUES (9, 23, 50, '50km', 0.44, 0.32, 0.2, 0.44, 0.32, 0.39, 0.38, 0.55, 0.64, 0.92, 0.53, 0.32);
INSERT INTO "Value_FLDE" ("FID", "XM_ID", "PValue", "Name", "Value1", "Value2", "Value3", "Value4", "Value5", "Value6", "Value7", "Value8", "Value9", "Value10", "Value11", "Value12") VALUES (9, 24, 1, '一类', 0.1, 0.22, 0.14, 0.1, 0.22, 0.14, 0.16, 0.29, 0.34, 0.55, 0.2, 0.16);
INSERT INTO "Value_FLDE" ("FID", "XM_ID", "PValue", "Name", "Value1", "Value2", "Value3", "Value4", "Value5", "Value6", "Value7", "Value8", "Value9", "Value10", "Value11", "Value12") VALUES (9, 24, 2, '二类', 0.2, 0.44, 0.28, 0.2, 0.44, 0.28, 0.32, 0.58, 0.68, 1.1, 0.4, 0.32);
INSERT INTO "Value_FLDE" ("FID", "XM_ID", "PValue", "Name", "Value1", "Value2", "Value3", "Value4", "Value5", "Value6", "Value7", "Value8", "Value9", "Value10", "Value11", "Value12") VALUES (9, 25, 0, '不计', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
INSERT INTO "Value_FLDE" ("FID", "XM_ID", "PValue", "Name", "Value1", "Value2", "Value3", "Value4", "Value5", "Value6", "Value7", "Value8", "Value9", "Value10", "Value11", "Value12") VALUES (9, 25, 1, '准一区', 0.06, 0.03, 0.03, 0.06, 0.03, 0.04, 0.04, 0.07, 0.08, 0.13, 0.06, 0.03);
INSERT INTO "Value_FLDE" ("FID", "XM_ID", "PValue", "Name", "Value1", "Value2", "Value3", "Value4", "Value5", "Value6", "Value7", "Value8", "Value9", "Value10", "Value11", "Value12") VALUES (9, 26, 0, '每增加100km', 0.02, 0.01, 0.01, 0.02, 0.01, 0.02, 0.01, 0.03, 0.04, 0.06, 0.03, 0.01);
INSERT INTO "Value_FLDE" ("FID", "XM_ID", "PValue", "Name", "Value1", "Value2", "Value3", "Value4", "Value5", "Value6", "Value7", "Value8", "Value9", "Value10", "Value11", "Value12") VALUES (9, 26, 50, '50km', 0.12, 0.07, 0.06, 0.1, 0.07, 0.08, 0.07, 0.17, 0.2, 0.29, 0.15, 0.07);
INSERT INTO "Value_FLDE" ("FID", "XM_ID", "PValue", "Name", "Value1", "Value2", "Value3", "Value4", "Value5", "Value6", "Value7", "Value8", "Value9", "Value10", "Value11", "Value12") VALUES (9, 26, 100, '100km', 0.16, 0.1, 0.08, 0.13, 0.08, 0.1, 0.1, 0.21, 0.26, 0.38, 0.2, 0.1);
INSERT INTO "Value_FLDE" ("FID", "XM_ID", "PValue", "Name", "Value1", "Value2", "Value3", "Value4", "Value5", "Value6", "Value7", "Value8", "Value9", "Value10", "Value11", "Value12") VALUES (9, 26, 300, '300km', 0.22, 0.14, 0.11, 0.18, 0.12, 0.14, 0.14, 0.3, 0.36, 0.53, 0.27, 0.14);
INSERT INTO "Value_FLDE" ("FID", "XM_ID", "PValue", "Name", "Value1", "Value2", "Value3", "Value4", "Value5", "Value6", "Value7", "Value8", "Value9", "Value10", "Value11", "Value12") VALUES (9, 26, 500, '500km', 0.26, 0.17, 0.13, 0.22, 0.14, 0.18, 0.17, 0.36, 0.44, 0.65, 0.33, 0.17);
INSERT INTO "Value_FLDE" ("FID", "XM_ID", "PValue", "Name", "Value1", "Value2", "Value3", "Value4", "Value5", "Value6", "Value7", "Value8", "Value9", "Value10", "Value11", "Value12") VALUES (9, 26, 1000, '1000km', 0.31, 0.2, 0.16, 0.26, 0.17, 0.21, 0.2, 0.43, 0.52, 0.77, 0.39, 0.2);
INSERT INTO "Value_FLDE" ("FID", "XM_ID", "PValue", "Name", "Value1", "Value2", "Value3", "Value4", "Value5", "Value6", "Value7", "Value8", "Value9", "Value10", "Value11", "Value12") VALUES (9, 31, 1, '一类地区', 3.26, 1.66, 1.31, 3.21, 1.74, 2.66, 2.43, 4.46, 5.7, 8.92, 4.82, 2.28);
INSERT INTO "Value_FLDE" ("FID", "XM_ID", "PValue", "Name", "Value1", "Value2", "Value3", "Value4", "Value5", "Value6", "Value7", "Value8", "Value9", "Value10", "Value11", "Value12") VALUES (9, 31, 2, '二类地区', 3.42, 1.74, 1.38, 3.37, 1.83, 2.79, 2.55, 4.68, 5.99, 9.37, 5.06, 2.39);
INSERT INTO "Value_FLDE" ("FID", "XM_ID", "PValue", "Name", "Value1", "Value2", "Value3", "Value4", "Value5", "Value6", "Value7", "Value8", "Value9", "Value10", "Value11", "Value12") VALUES (9, 31, 3, '三类地区', 3.59, 1.83, 1.44, 3.53, 1.91, 2.93, 2.67, 4.91, 6.27, 9.81, 5.3, 2.51);
INSERT INTO "Value_FLDE" ("FID", "XM_ID", "PValue", "Name", "Value1", "Value2", "Value3", "Value4", "Value5", "Value6", "Value7", "Value8", "Value9", "Value10", "Value11", "Value12") VALUES (9, 32, 1, '一类地区', 0.23, 0.21, 0.22, 0.22, 0.2, 0.27, 0.3, 0.37, 0.4, 0.82, 0.39, 0.48);
INSERT INTO "Value_FLDE" ("FID", "XM_ID", "PValue", "Name", "Value1", "Value2", "Value3", "Value4", "Value5", "Value6", "Value7", "Value8", "Value9", "Value10", "Value11", "Value12") VALUES (9, 32, 2, '二类地区', 0.24, 0.22, 0.23, 0.23, 0.21, 0.28, 0.32, 0.39, 0.42, 0.86, 0.41, 0.5);
INSERT INTO "Value_FLDE" ("FID", "XM_ID", "PValue", "Name", "Value1", "Value2", "Value3", "Value4", "Value5", "Value6", "Value7", "Value8", "Value9", "Value10", "Value11", "Value12") VALUES (9, 32, 3, '三类地区', 0.25, 0.23, 0.24, 0.24, 0.22, 0.3, 0.33, 0.41, 0.44, 0.9, 0.43, 0.53);

-- Sample progressive-fee scale 11: band start (10,000 yuan) and rate (%).
INSERT INTO "Value_JGDE" ("FID", "Start", "FLValue") VALUES (11, 0, 1.5);
INSERT INTO "Value_JGDE" ("FID", "Start", "FLValue") VALUES (11, 1000, 1.2);
INSERT INTO "Value_JGDE" ("FID", "Start", "FLValue") VALUES (11, 5000, 1);
INSERT INTO "Value_JGDE" ("FID", "Start", "FLValue") VALUES (11, 10000, 0.8);
INSERT INTO "Value_JGDE" ("FID", "Start", "FLValue") VALUES (11, 50000, 0.6);

-- Extra labour rates (%) of route (10) and bridge (11) files by season (0 rainy, 1 winter) and zone.
INSERT INTO "DEZG" ("FType", "Season", "ZGValue", "Value") VALUES (10, 0, 1, 0.3);
INSERT INTO "DEZG" ("FType", "Season", "ZGValue", "Value") VALUES (10, 0, 2, 0.6);
INSERT INTO "DEZG" ("FType", "Season", "ZGValue", "Value") VALUES (10, 1, 1, 0.7);
INSERT INTO "DEZG" ("FType", "Season", "ZGValue", "Value") VALUES (10, 1, 2, 1.2);
INSERT INTO "DEZG" ("FType", "Season", "ZGValue", "Value") VALUES (11, 0, 1, 0.3);
INSERT INTO "DEZG" ("FType", "Season", "ZGValue", "Value") VALUES (11, 0, 2, 0.6);
INSERT INTO "DEZG" ("FType", "Season", "ZGValue", "Value") VALUES (11, 1, 1, 0.7);
INSERT INTO "DEZG" ("FType", "Season", "ZGValue", "Value") VALUES (11, 1, 2, 1.2);

-- Furniture purchase fee per km of road (works kind 0) or per large bridge (1), by region group and class.
INSERT INTO "DEFY" ("DQGroup", "GCKind", "LXClass", "Value") VALUES (0, 0, 0, 17500);
INSERT INTO "DEFY" ("DQGroup", "GCKind", "LXClass", "Value") VALUES (0, 0, 1, 15600);
INSERT INTO "DEFY" ("DQGroup", "GCKind", "LXClass", "Value") VALUES (0, 0, 2, 7800);
INSERT INTO "DEFY" ("DQGroup", "GCKind", "LXClass", "Value") VALUES (0, 0, 3, 4000);
INSERT INTO "DEFY" ("DQGroup", "GCKind", "LXClass", "Value") VALUES (1, 0, 0, 21000);
INSERT INTO "DEFY" ("DQGroup", "GCKind", "LXClass", "Value") VALUES (1, 0, 1, 18720);
INSERT INTO "DEFY" ("DQGroup", "GCKind", "LXClass", "Value") VALUES (1, 0, 2, 9360);
INSERT INTO "DEFY" ("DQGroup", "GCKind", "LXClass", "Value") VALUES (1, 0, 3, 4800);
INSERT INTO "DEFY" ("DQGroup", "GCKind", "LXClass", "Value") VALUES (0, 1, 0, 80000);
INSERT INTO "DEFY" ("DQGroup", "GCKind", "LXClass", "Value") VALUES (0, 1, 1, 50000);
INSERT INTO "DEFY" ("DQGroup", "GCKind", "LXClass", "Value") VALUES (1, 1, 0, 96000);
INSERT INTO "DEFY" ("DQGroup", "GCKind", "LXClass", "Value") VALUES (1, 1, 1, 60000);
