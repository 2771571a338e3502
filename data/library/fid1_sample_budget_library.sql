-- 示例数据 (SAMPLE DATA) of the standard budget library (FID 1, 定额标准/预算定额.DE1): one chapter with a few
-- quotas, so that a new user can select quotas into a route file. The consumptions are illustrations, not a
-- published quota; real libraries come in through the import commands.
-- DE999 and the row 999 hold the base price: FORMAT(SUM(Value × List_DEDJ.Value), "0") over the other rows.
INSERT INTO "List" ("Code", "Name", "Parent", "SerialNo", "First", "Count") VALUES (1, '第一章 路基工程', 0, 1, 0, 0);
INSERT INTO "List" ("Code", "Name", "Parent", "SerialNo", "First", "Count") VALUES (101, '第一节 路基土、石方工程', 1, 1, 1001001, 4);
INSERT INTO "List" ("Code", "Name", "Parent", "SerialNo", "First", "Count") VALUES (102, '第二节 排水及防护工程', 1, 2, 1002001, 1);
INSERT INTO "SubList" ("Code", "Name", "Unit", "DE999") VALUES (1001001, '人工挖运普通土（第一个20m）', '1000m3', 2901);
INSERT INTO "SubList" ("Code", "Name", "Unit", "DE999") VALUES (1001002, '75kW以内推土机推运普通土（第一个20m）', '1000m3', 998);
INSERT INTO "SubList" ("Code", "Name", "Unit", "DE999") VALUES (1001003, '1.0m3以内挖掘机挖装普通土', '1000m3', 1666);
INSERT INTO "SubList" ("Code", "Name", "Unit", "DE999") VALUES (1001004, '8t以内自卸汽车运土（第一个1km）', '1000m3', 2891);
INSERT INTO "SubList" ("Code", "Name", "Unit", "DE999") VALUES (1002001, 'C20混凝土基础（现浇）', '10m3', 2029);
INSERT INTO "Value" ("DECode", "RCJCode", "Value") VALUES (1001001, 1, 181.1);
INSERT INTO "Value" ("DECode", "RCJCode", "Value") VALUES (1001001, 999, 2901);
INSERT INTO "Value" ("DECode", "RCJCode", "Value") VALUES (1001002, 1, 4.5);
INSERT INTO "Value" ("DECode", "RCJCode", "Value") VALUES (1001002, 403, 1.93);
INSERT INTO "Value" ("DECode", "RCJCode", "Value") VALUES (1001002, 999, 998);
INSERT INTO "Value" ("DECode", "RCJCode", "Value") VALUES (1001003, 1, 4.5);
INSERT INTO "Value" ("DECode", "RCJCode", "Value") VALUES (1001003, 436, 2.31);
INSERT INTO "Value" ("DECode", "RCJCode", "Value") VALUES (1001003, 999, 1666);
INSERT INTO "Value" ("DECode", "RCJCode", "Value") VALUES (1001004, 480, 8.76);
INSERT INTO "Value" ("DECode", "RCJCode", "Value") VALUES (1001004, 999, 2891);
INSERT INTO "Value" ("DECode", "RCJCode", "Value") VALUES (1002001, 1, 12.3);
INSERT INTO "Value" ("DECode", "RCJCode", "Value") VALUES (1002001, 31, 3.162);
INSERT INTO "Value" ("DECode", "RCJCode", "Value") VALUES (1002001, 51, 4.9);
INSERT INTO "Value" ("DECode", "RCJCode", "Value") VALUES (1002001, 61, 8.47);
INSERT INTO "Value" ("DECode", "RCJCode", "Value") VALUES (1002001, 102, 0.01);
INSERT INTO "Value" ("DECode", "RCJCode", "Value") VALUES (1002001, 267, 12);
INSERT INTO "Value" ("DECode", "RCJCode", "Value") VALUES (1002001, 501, 0.4);
INSERT INTO "Value" ("DECode", "RCJCode", "Value") VALUES (1002001, 998, 8.6);
INSERT INTO "Value" ("DECode", "RCJCode", "Value") VALUES (1002001, 999, 2029);
INSERT INTO "List_DEDJ" ("Code", "Name", "Unit", "Value", "IsNew") VALUES (1, '人工', '工日', 16.02, 0);
INSERT INTO "List_DEDJ" ("Code", "Name", "Unit", "Value", "IsNew") VALUES (3, '机械工', '工日', 16.02, 0);
INSERT INTO "List_DEDJ" ("Code", "Name", "Unit", "Value", "IsNew") VALUES (31, '32.5级水泥', 't', 320, 0);
INSERT INTO "List_DEDJ" ("Code", "Name", "Unit", "Value", "IsNew") VALUES (51, '中（粗）砂', 'm3', 60, 0);
INSERT INTO "List_DEDJ" ("Code", "Name", "Unit", "Value", "IsNew") VALUES (61, '碎石（4cm）', 'm3', 55, 0);
INSERT INTO "List_DEDJ" ("Code", "Name", "Unit", "Value", "IsNew") VALUES (101, '原木', 'm3', 550, 0);
INSERT INTO "List_DEDJ" ("Code", "Name", "Unit", "Value", "IsNew") VALUES (102, '锯材', 'm3', 750, 0);
INSERT INTO "List_DEDJ" ("Code", "Name", "Unit", "Value", "IsNew") VALUES (267, '水', 'm3', 0.5, 0);
INSERT INTO "List_DEDJ" ("Code", "Name", "Unit", "Value", "IsNew") VALUES (403, '75kW以内履带式推土机', '台班', 480, 0);
INSERT INTO "List_DEDJ" ("Code", "Name", "Unit", "Value", "IsNew") VALUES (436, '1.0m3以内单斗挖掘机', '台班', 690, 0);
INSERT INTO "List_DEDJ" ("Code", "Name", "Unit", "Value", "IsNew") VALUES (480, '8t以内自卸汽车', '台班', 330, 0);
INSERT INTO "List_DEDJ" ("Code", "Name", "Unit", "Value", "IsNew") VALUES (501, '250L以内混凝土搅拌机', '台班', 95, 0);
INSERT INTO "List_DEDJ" ("Code", "Name", "Unit", "Value", "IsNew") VALUES (998, '小型机具使用费', '元', 1, 0);
INSERT INTO "TipText" ("Code", "Context", "Note") VALUES (101, '挖、装、运、卸土方，整修边坡。', '');
