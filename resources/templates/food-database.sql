-- The food database template: every table a food database made by this
-- program has, at the current schema version, with the rows a new database
-- starts with. kv_dbtemplate turns it into the template files of the two
-- application editions (see README.md).
--
-- Access-dialect SQL, one statement per ";" at the end of a line. A
-- statement that begins "[3]" or "[4]" belongs to that edition's template
-- only. Types: LONG 32-bit, SHORT 16-bit, BYTE, SINGLE, DOUBLE, TEXT(n),
-- MEMO, BIT (Boolean), DATETIME, GUID, COUNTER (auto-increment).

CREATE TABLE Properties (
    DeletedItemsfolder LONG NOT NULL,
    TemplatesFolder LONG NOT NULL,
    StartUpTemplateID LONG NOT NULL,
    PublishID LONG,
    PublishRevision LONG,
    IsPublished BIT,
    IsAllowSelectionFromDatabase BIT,
    IsAllowSelectionFromDataSources BIT,
    RefDataSourcePathName TEXT(255),
    UpdateID LONG,
    Comment TEXT(255),
    SenderEmailAddress TEXT(50),
    IsCreateLocalDocsFromFoods BIT,
    DefaultLocalDocFolder LONG,
    DefaultLocalDocTemplate LONG,
    LicenseAgreement MEMO,
    AllowAnalysesOnlyOnPublish BIT,
    Description MEMO,
    KVSCacheTimeStamp DATETIME,
    StatusID SHORT,
    DatasourcePublishingRegion SHORT,
    DatabaseType SHORT,
    FoodSelectionsRegion SHORT,
    DBVersion SHORT,
    ServerURL TEXT(255),
    DBGuid GUID);
CREATE INDEX [Properties.PrimaryKey] ON Properties (DBVersion);

CREATE TABLE Folders (
    ID LONG NOT NULL,
    Name TEXT(100),
    IsPublished BIT,
    IsPublishedForLabels BIT,
    CONSTRAINT PrimaryKey PRIMARY KEY (ID));

CREATE TABLE Documents (
    ID LONG NOT NULL,
    Name TEXT(100),
    Description TEXT(255),
    FolderID LONG,
    BasedOnTemplateID LONG,
    DocType SHORT,
    Icon SHORT,
    SourceID TEXT(50),
    TemplateRanking LONG,
    Version LONG,
    IsPublished BIT,
    IsIncrementalPublish BIT,
    IsSuperceded BIT,
    IngredientList TEXT(255),
    MapTo TEXT(30),
    CalcMethod SHORT,
    CObj MEMO,
    IListName TEXT(255),
    ServesPerPack SINGLE,
    IsShowDIInNIP BIT,
    IsHidePerServeInNIP BIT,
    IsHidePer100gInNIP BIT,
    IsShowPer100mlInNIP BIT,
    IsAutoUseDocNameInCI BIT,
    MoisturePercent SINGLE,
    CostPerUnit SINGLE,
    CostUnit SINGLE,
    IListAdditiveCodeNumber TEXT(50),
    IlistSubIngredientStatement MEMO,
    IListCalculationMethod LONG,
    IListSubIngredientStatementLT5 MEMO,
    LabelName TEXT(50),
    StorageInstructions TEXT(50),
    ServingSizeDescription TEXT(20),
    SourceID2 TEXT(20),
    DoNotAllowFoodSelectionsFromDataSources BIT,
    DoNotShowInIngredientStatement BIT,
    IsHideServeSizeInNIP BIT,
    IsHideServesPerPackInNIP BIT,
    PreparationInstructions TEXT(255),
    LabelDescription MEMO,
    LabelFootNotes MEMO,
    IsShowPomra BIT,
    AsConsumed BIT,
    IsApprovedName BIT,
    DateCreated DATETIME,
    DateLastModified DATETIME,
    UserName TEXT(50),
    OriginalName TEXT(100),
    EnergyCalculationMethod SHORT DEFAULT 0,
    RMRMeasured SINGLE,
    VersionGUID GUID DEFAULT (GenGUID()),
    IngredientType SHORT,
    IngredientGroups TEXT(99),
    AdditiveClassName TEXT(99),
    DeclarationGroup TEXT(99),
    ReconstitutionRatio SINGLE,
    RecallPass SHORT,
    DOB DATETIME,
    FirstName TEXT(50),
    InterviewType SHORT,
    InterviewScript SHORT,
    FoodGroup TEXT(15),
    SourceIdConfig TEXT(30),
    SourceId3 TEXT(10),
    SourceId4 TEXT(10),
    Method TEXT(255),
    Notes MEMO,
    Gender TEXT(10),
    Age SINGLE,
    Weight SINGLE,
    Height SINGLE,
    Pregnancy TEXT(20),
    Lactation BIT,
    Activity TEXT(50),
    VolumeML SINGLE,
    VolumeG SINGLE,
    EdiblePortion SINGLE,
    DefaultMeasure TEXT(255),
    IsLiquid BIT,
    ShowSummary BIT,
    ServeType TEXT(20),
    ServeValue SINGLE,
    YieldType TEXT(20),
    MoistureType TEXT(20),
    YieldValue SINGLE,
    TemplateDescription TEXT(255),
    CONSTRAINT PrimaryKey PRIMARY KEY (ID));
CREATE INDEX [Documents.MapToIdx] ON Documents (MapTo);
CREATE INDEX [Documents.CalcMethodIdx] ON Documents (CalcMethod);
[3] ALTER TABLE Documents ADD COLUMN CountryOfOrigin TEXT(50);
[3] CREATE INDEX [Documents.CountryOfOriginIdx] ON Documents (CountryOfOrigin);
[3] ALTER TABLE Documents ADD COLUMN CountryOfOriginStatementType SHORT;
[3] ALTER TABLE Documents ADD COLUMN ShelfLifeType SHORT;
[3] ALTER TABLE Documents ADD COLUMN ShelfLifeDays LONG;
[3] ALTER TABLE Documents ADD COLUMN SecondaryShelfLifeDays LONG;
[3] ALTER TABLE Documents ADD COLUMN NetWeight SINGLE;
[4] ALTER TABLE Documents ADD COLUMN BestBeforeDays LONG;
[4] ALTER TABLE Documents ADD COLUMN UseByDays LONG;
[4] ALTER TABLE Documents ADD COLUMN SecondaryUseByDays LONG;

CREATE TABLE DocFoods (
    Id LONG NOT NULL,
    SeqNo SHORT,
    Reserved1 TEXT(255),
    Reserved2 TEXT(255),
    RetentionFactorID LONG,
    Weight SINGLE,
    Day TEXT(50),
    Meal TEXT(50),
    Time TEXT(50),
    Reserved4 TEXT(50),
    Reserved5 TEXT(50),
    FoodName TEXT(255),
    Qty TEXT(255),
    Reserved6 TEXT(255),
    Freq TEXT(50),
    Note TEXT(255),
    FoodID LONG,
    FoodDSID LONG,
    FoodDSRevision LONG,
    Value SINGLE,
    NodeID LONG,
    Level SHORT,
    Description TEXT(50));
CREATE INDEX [DocFoods.IdIdx] ON DocFoods (Id, SeqNo);

CREATE TABLE DocNutrients (
    Id LONG NOT NULL,
    Nutrient LONG,
    Value SINGLE,
    Status BYTE,
    Note TEXT(255));
CREATE INDEX [DocNutrients.IdIdx] ON DocNutrients (Id, Nutrient);

CREATE TABLE DocMeasures (
    Id LONG NOT NULL,
    Measure TEXT(255) NOT NULL,
    EPWeight SINGLE,
    Description TEXT(255),
    CONSTRAINT PrimaryKey PRIMARY KEY (Id, Measure));
CREATE INDEX [DocMeasures.Measures] ON DocMeasures (Measure);

CREATE TABLE DocFoodItemsGridCols (
    Id LONG NOT NULL,
    ColNo SHORT,
    ColId SHORT,
    Width LONG,
    Caption TEXT(255));

CREATE TABLE DocTabs (
    ID LONG NOT NULL,
    SeqNo SHORT,
    Caption TEXT(255),
    TabID SHORT,
    IsVisible BIT);

CREATE TABLE DocGoals (
    ID LONG NOT NULL,
    Nutrient LONG,
    MinGoal SINGLE,
    MaxGoal SINGLE);

CREATE TABLE DocNutLabelDefs (
    DocID LONG,
    NutID LONG);
CREATE INDEX [DocNutLabelDefs.PrimaryKey] ON DocNutLabelDefs (DocID);

CREATE TABLE DocCharacterisingIngredients (
    DocID LONG,
    CharacterisingIngredient TEXT(50));
CREATE INDEX [DocCharacterisingIngredients.PrimaryKey] ON DocCharacterisingIngredients (DocID);

CREATE TABLE DocCellFormats (
    DocID LONG NOT NULL,
    RowNo SHORT NOT NULL,
    ColNo SHORT NOT NULL,
    Status LONG,
    ForeColor LONG,
    BackColor LONG,
    RowID LONG,
    CONSTRAINT PrimaryKey PRIMARY KEY (DocID, RowNo, ColNo));

CREATE TABLE DocOverrideMappings (
    DocID LONG NOT NULL,
    Type SHORT NOT NULL,
    CalculationMethod LONG,
    MapFoodID TEXT(20),
    CONSTRAINT PrimaryKey PRIMARY KEY (DocID, Type));

CREATE TABLE DocHistory (
    DocID LONG NOT NULL,
    VersionGUID GUID NOT NULL,
    RevNum COUNTER NOT NULL,
    ModifiedAt DATETIME NOT NULL DEFAULT (Now()),
    CONSTRAINT PrimaryKey PRIMARY KEY (VersionGUID));
CREATE INDEX [DocHistory.DocIDIdx] ON DocHistory (DocID);
CREATE UNIQUE INDEX [DocHistory.RevNumIdx] ON DocHistory (RevNum);

CREATE TABLE EnabledMeasures (
    Measure LONG,
    Enabled BIT);

CREATE TABLE Nutrients3 (
    NutID LONG,
    Name TEXT(255),
    Enabled BIT);
CREATE INDEX [Nutrients3.PrimaryKey] ON Nutrients3 (NutID);

CREATE TABLE Nutrients (
    id LONG,
    Name TEXT(50),
    ShortName TEXT(50),
    Units TEXT(10),
    DisplayOrder SINGLE,
    CanBeEnabled BIT,
    IsRDI BIT,
    IsEnergy BIT,
    CanSetAsGoal BIT,
    INFOODSTagName TEXT(20),
    IsEnergyRatio BIT,
    IsPMSFatRatio BIT,
    AltDisplayName TEXT(50),
    DecimalPlaces SHORT,
    IsEnabledForView BIT,
    IsEnabledForEdit BIT,
    ShowInSummaryView BIT,
    IsPublished BIT);

CREATE TABLE SelectFromDataSources (
    DSId LONG,
    DSName TEXT(255),
    IsSelected BIT);

-- The label settings every document's label follows: one row, "Default",
-- which the label model adds when the table is empty; every other column
-- then takes its default. The row's name is its key, never Null.
CREATE TABLE LabelProperties (
    Name TEXT(255) NOT NULL,
    ShowTitle BIT DEFAULT True,
    ShowIngredientStatement BIT DEFAULT True,
    ShowStorageInstructions BIT DEFAULT True,
    ShowNIP BIT DEFAULT True,
    ShowUserInfo BIT DEFAULT True,
    IsV338Label BIT DEFAULT False,
    IsShowLessThan BIT DEFAULT True,
    IsShowCalories BIT DEFAULT True,
    IsShowMMOLS BIT DEFAULT True,
    IsUseRoundingRules BIT DEFAULT True,
    IsShowNIPGridlines BIT DEFAULT True,
    FontName TEXT(50),
    FontBold BIT DEFAULT False,
    FontItalic BIT DEFAULT False,
    FontSize SINGLE,
    IngredientStatementCase SHORT,
    NutrientCase SHORT,
    StorageInstructionsCase SHORT,
    NameCase SHORT,
    AdvisoryCase SHORT,
    AllergenCase SHORT,
    InfoCase SHORT,
    IsShowContaminantsStatement BIT DEFAULT True,
    IsShowContainsStatement BIT DEFAULT True,
    IsAppendContainsToIS BIT DEFAULT True,
    IsAppendContaminantsToIS BIT DEFAULT True,
    CharacterisingComponentsCase SHORT,
    IsShowCharacterisingComponents BIT DEFAULT True,
    IsAppendCCToIS BIT DEFAULT True,
    IsShowMissingAllergens BIT DEFAULT True,
    IsEmphasizeAllergens BIT DEFAULT True,
    ContaminantsStatement MEMO,
    ShowAdvisories BIT DEFAULT False,
    ShowAllergens BIT DEFAULT False,
    PreparationInstructionsCase SHORT,
    LabelFootnotesCase SHORT,
    LabelDescriptionCase SHORT,
    IsShowLabelDescription BIT DEFAULT True,
    IsShowPreparationInstructions BIT DEFAULT True,
    IsShowLabelFootnotes BIT DEFAULT True,
    IsUseFSANZLessThanValues BIT DEFAULT False,
    IsRoundVerySmallValuesToZero BIT DEFAULT False,
    IgnoreMissingValuesForVitamins BIT DEFAULT True,
    IsExcludeAllergenProductStatements BIT DEFAULT False,
    CONSTRAINT PrimaryKey PRIMARY KEY (Name));
[3] ALTER TABLE LabelProperties ADD COLUMN NetWeightCase SHORT;
[3] ALTER TABLE LabelProperties ADD COLUMN IsShowNetWeight BIT DEFAULT True;
[3] ALTER TABLE LabelProperties ADD COLUMN DateMarkingCase SHORT;
[3] ALTER TABLE LabelProperties ADD COLUMN IsShowDateMarking BIT DEFAULT True;
[3] ALTER TABLE LabelProperties ADD COLUMN CountryOfOriginCase SHORT;
[3] ALTER TABLE LabelProperties ADD COLUMN IsShowCountryOfOrigin BIT DEFAULT True;

-- Published labelling data: one kv_labels row per published label and one
-- kv_labelnutrients row per line of its nutrition information panel. The
-- formatted panel values of kv_labels ("<nutrient>_Per100g", "_PerServe",
-- "_Per100ml", TEXT(20)) are added by the label-table operation for the
-- nutrients the database enables, so a new database has none.
CREATE TABLE kv_labels (
    DocID LONG,
    RefID TEXT(255),
    RefID2 TEXT(255),
    DatePublished DATETIME,
    DocName TEXT(255),
    LabelName TEXT(255),
    Folder TEXT(255),
    ServeSize TEXT(255),
    ServesPerPack TEXT(255),
    IsPer100ML BIT DEFAULT False,
    IngredientStatement MEMO,
    StorageInstructions MEMO,
    AdvisoryStatements MEMO,
    ContainsAllergensStatement MEMO,
    ContaminantsStatement MEMO,
    Description MEMO,
    Footer MEMO,
    PreparationInstructions MEMO,
    CountryOfOrigin TEXT(50),
    CountryOfOriginStatementType SHORT,
    CountryOfOriginStatement TEXT(255),
    ShelfLifeType SHORT,
    ShelfLifeWords TEXT(15),
    ShelfLifeDays LONG,
    SecondaryShelfLifeDays LONG,
    NetWeight SINGLE,
    NetWeightStatement TEXT(50),
    RefID3 TEXT(255),
    RefID4 TEXT(255));

CREATE TABLE kv_labelnutrients (
    DocID LONG,
    RefID TEXT(255),
    RefID2 TEXT(255),
    SeqNo SHORT,
    NutrientName TEXT(50),
    PerServe TEXT(50),
    Per100g TEXT(50),
    Per100ml TEXT(50),
    DailyIntakePercent TEXT(50),
    PerServeValue SINGLE,
    Per100gValue SINGLE,
    Per100mlValue SINGLE,
    DailyIntakePercentValue SINGLE,
    RefID3 TEXT(255),
    RefID4 TEXT(255));

-- Document-library links (version 13). Nothing in this program writes a
-- library password: the column is kept only so that files that have one
-- keep their shape.
CREATE TABLE DocPIFInfo (
    DocID LONG NOT NULL,
    IsActiveSPPIFDocument BIT,
    SPDocLibURL TEXT(255),
    SPDocID LONG,
    SPDocName TEXT(255),
    LastModifiedBySoftwareAgent LONG,
    SPDocVersion TEXT(20),
    LocalDocVersion TEXT(20),
    DeletedFromDocLib BIT,
    SynchAction LONG,
    Ignore BIT,
    CONSTRAINT PrimaryKey PRIMARY KEY (DocID));

CREATE TABLE NewPIFDocuments (
    SPDocLibURL TEXT(255) NOT NULL,
    SPDocId LONG NOT NULL,
    SPDocName TEXT(255),
    SPDocVersion TEXT(20),
    SynchAddNew BIT,
    Ignore BIT,
    CONSTRAINT PrimaryKey PRIMARY KEY (SPDocLibURL, SPDocId));

CREATE TABLE PIFConfigurations (
    ConfigID LONG NOT NULL,
    ConfigName TEXT(255),
    SPDocLibURL TEXT(255),
    SPAuthenticationType LONG,
    SPSiteUserName TEXT(50),
    SPSitePassword TEXT(50),
    Active BIT,
    AutoCheckForChanges BIT,
    AutoCheckForChangesInterval LONG,
    CONSTRAINT PrimaryKey PRIMARY KEY (ConfigID));

-- The rows of a new database: the root folder (-1), the Deleted Items and
-- Templates folders, a template of every kind of document, and the one
-- Properties row.
INSERT INTO Folders (ID, Name, IsPublished, IsPublishedForLabels) VALUES (-1, 'Database', False, False);
INSERT INTO Folders (ID, Name, IsPublished, IsPublishedForLabels) VALUES (2, 'Deleted Items', False, False);
INSERT INTO Folders (ID, Name, IsPublished, IsPublishedForLabels) VALUES (3, 'Templates', False, False);
INSERT INTO Documents (ID, Name, FolderID, BasedOnTemplateID, DocType, Icon, TemplateRanking, Version) VALUES (1, 'Food', 3, 1, 1, 1, 1, 2);
INSERT INTO Documents (ID, Name, FolderID, BasedOnTemplateID, DocType, Icon, TemplateRanking, Version) VALUES (2, 'Recipe', 3, 2, 1, 2, 2, 2);
-- The diet documents (kind 2): their grid shows days and meals, their
-- window the person, the foods, goals and notes. A food record keeps the
-- time of each item; a recall is typed in the interview; a diet history
-- shows the diet-history interview over its foods.
INSERT INTO Documents (ID, Name, FolderID, BasedOnTemplateID, DocType, Icon, TemplateRanking, Version, TemplateDescription) VALUES (31001, 'Food Record', 3, 31001, 2, 3, 3, 2, 'What a person ate, by day and meal, with times');
INSERT INTO Documents (ID, Name, FolderID, BasedOnTemplateID, DocType, Icon, TemplateRanking, Version, TemplateDescription) VALUES (31002, 'Menu', 3, 31002, 2, 3, 4, 2, 'A menu planned by day and meal');
INSERT INTO Documents (ID, Name, FolderID, BasedOnTemplateID, DocType, Icon, TemplateRanking, Version, TemplateDescription) VALUES (31003, 'Meal Plan', 3, 31003, 2, 3, 5, 2, 'A meal plan for a person, by day and meal, against goals');
INSERT INTO Documents (ID, Name, FolderID, BasedOnTemplateID, DocType, Icon, TemplateRanking, Version, TemplateDescription, RecallPass) VALUES (31004, '24 hour recall', 3, 31004, 2, 3, 6, 2, 'A 24-hour recall interview', 1);
INSERT INTO Documents (ID, Name, FolderID, BasedOnTemplateID, DocType, Icon, TemplateRanking, Version, TemplateDescription, IsShowPomra) VALUES (31005, 'Diet History', 3, 31005, 2, 3, 7, 2, 'A diet-history interview of a usual day', True);
-- The tabs of each diet template, 0 to 8: General, Foods, Goals and Notes
-- are the panes a diet document has; the interviews show no goals.
INSERT INTO DocTabs (ID, SeqNo, Caption, TabID, IsVisible) VALUES (31001, 0, 'General', 0, True);
INSERT INTO DocTabs (ID, SeqNo, Caption, TabID, IsVisible) VALUES (31001, 1, 'Foods', 1, True);
INSERT INTO DocTabs (ID, SeqNo, Caption, TabID, IsVisible) VALUES (31001, 2, 'Method', 2, False);
INSERT INTO DocTabs (ID, SeqNo, Caption, TabID, IsVisible) VALUES (31001, 3, 'Overrides', 3, False);
INSERT INTO DocTabs (ID, SeqNo, Caption, TabID, IsVisible) VALUES (31001, 4, 'Measures', 4, False);
INSERT INTO DocTabs (ID, SeqNo, Caption, TabID, IsVisible) VALUES (31001, 5, 'Goals', 5, True);
INSERT INTO DocTabs (ID, SeqNo, Caption, TabID, IsVisible) VALUES (31001, 6, 'Description', 6, False);
INSERT INTO DocTabs (ID, SeqNo, Caption, TabID, IsVisible) VALUES (31001, 7, 'Notes', 7, True);
INSERT INTO DocTabs (ID, SeqNo, Caption, TabID, IsVisible) VALUES (31001, 8, 'Advanced', 8, False);
INSERT INTO DocTabs (ID, SeqNo, Caption, TabID, IsVisible) VALUES (31002, 0, 'General', 0, True);
INSERT INTO DocTabs (ID, SeqNo, Caption, TabID, IsVisible) VALUES (31002, 1, 'Foods', 1, True);
INSERT INTO DocTabs (ID, SeqNo, Caption, TabID, IsVisible) VALUES (31002, 2, 'Method', 2, False);
INSERT INTO DocTabs (ID, SeqNo, Caption, TabID, IsVisible) VALUES (31002, 3, 'Overrides', 3, False);
INSERT INTO DocTabs (ID, SeqNo, Caption, TabID, IsVisible) VALUES (31002, 4, 'Measures', 4, False);
INSERT INTO DocTabs (ID, SeqNo, Caption, TabID, IsVisible) VALUES (31002, 5, 'Goals', 5, True);
INSERT INTO DocTabs (ID, SeqNo, Caption, TabID, IsVisible) VALUES (31002, 6, 'Description', 6, False);
INSERT INTO DocTabs (ID, SeqNo, Caption, TabID, IsVisible) VALUES (31002, 7, 'Notes', 7, True);
INSERT INTO DocTabs (ID, SeqNo, Caption, TabID, IsVisible) VALUES (31002, 8, 'Advanced', 8, False);
INSERT INTO DocTabs (ID, SeqNo, Caption, TabID, IsVisible) VALUES (31003, 0, 'General', 0, True);
INSERT INTO DocTabs (ID, SeqNo, Caption, TabID, IsVisible) VALUES (31003, 1, 'Foods', 1, True);
INSERT INTO DocTabs (ID, SeqNo, Caption, TabID, IsVisible) VALUES (31003, 2, 'Method', 2, False);
INSERT INTO DocTabs (ID, SeqNo, Caption, TabID, IsVisible) VALUES (31003, 3, 'Overrides', 3, False);
INSERT INTO DocTabs (ID, SeqNo, Caption, TabID, IsVisible) VALUES (31003, 4, 'Measures', 4, False);
INSERT INTO DocTabs (ID, SeqNo, Caption, TabID, IsVisible) VALUES (31003, 5, 'Goals', 5, True);
INSERT INTO DocTabs (ID, SeqNo, Caption, TabID, IsVisible) VALUES (31003, 6, 'Description', 6, False);
INSERT INTO DocTabs (ID, SeqNo, Caption, TabID, IsVisible) VALUES (31003, 7, 'Notes', 7, True);
INSERT INTO DocTabs (ID, SeqNo, Caption, TabID, IsVisible) VALUES (31003, 8, 'Advanced', 8, False);
INSERT INTO DocTabs (ID, SeqNo, Caption, TabID, IsVisible) VALUES (31004, 0, 'General', 0, True);
INSERT INTO DocTabs (ID, SeqNo, Caption, TabID, IsVisible) VALUES (31004, 1, 'Foods', 1, True);
INSERT INTO DocTabs (ID, SeqNo, Caption, TabID, IsVisible) VALUES (31004, 2, 'Method', 2, False);
INSERT INTO DocTabs (ID, SeqNo, Caption, TabID, IsVisible) VALUES (31004, 3, 'Overrides', 3, False);
INSERT INTO DocTabs (ID, SeqNo, Caption, TabID, IsVisible) VALUES (31004, 4, 'Measures', 4, False);
INSERT INTO DocTabs (ID, SeqNo, Caption, TabID, IsVisible) VALUES (31004, 5, 'Goals', 5, False);
INSERT INTO DocTabs (ID, SeqNo, Caption, TabID, IsVisible) VALUES (31004, 6, 'Description', 6, False);
INSERT INTO DocTabs (ID, SeqNo, Caption, TabID, IsVisible) VALUES (31004, 7, 'Notes', 7, True);
INSERT INTO DocTabs (ID, SeqNo, Caption, TabID, IsVisible) VALUES (31004, 8, 'Advanced', 8, False);
INSERT INTO DocTabs (ID, SeqNo, Caption, TabID, IsVisible) VALUES (31005, 0, 'General', 0, True);
INSERT INTO DocTabs (ID, SeqNo, Caption, TabID, IsVisible) VALUES (31005, 1, 'Foods', 1, True);
INSERT INTO DocTabs (ID, SeqNo, Caption, TabID, IsVisible) VALUES (31005, 2, 'Method', 2, False);
INSERT INTO DocTabs (ID, SeqNo, Caption, TabID, IsVisible) VALUES (31005, 3, 'Overrides', 3, False);
INSERT INTO DocTabs (ID, SeqNo, Caption, TabID, IsVisible) VALUES (31005, 4, 'Measures', 4, False);
INSERT INTO DocTabs (ID, SeqNo, Caption, TabID, IsVisible) VALUES (31005, 5, 'Goals', 5, False);
INSERT INTO DocTabs (ID, SeqNo, Caption, TabID, IsVisible) VALUES (31005, 6, 'Description', 6, False);
INSERT INTO DocTabs (ID, SeqNo, Caption, TabID, IsVisible) VALUES (31005, 7, 'Notes', 7, True);
INSERT INTO DocTabs (ID, SeqNo, Caption, TabID, IsVisible) VALUES (31005, 8, 'Advanced', 8, False);
-- The grid columns of each diet template (column number = grid column + 1,
-- a negative width hides): Day, Meal, Time, Food, Quantity, Frequency.
INSERT INTO DocFoodItemsGridCols (Id, ColNo, ColId, Width, Caption) VALUES (31001, 8, 8, 900, 'Day');
INSERT INTO DocFoodItemsGridCols (Id, ColNo, ColId, Width, Caption) VALUES (31001, 9, 9, 1200, 'Meal');
INSERT INTO DocFoodItemsGridCols (Id, ColNo, ColId, Width, Caption) VALUES (31001, 10, 10, 800, 'Time');
INSERT INTO DocFoodItemsGridCols (Id, ColNo, ColId, Width, Caption) VALUES (31001, 13, 13, 3000, 'Food');
INSERT INTO DocFoodItemsGridCols (Id, ColNo, ColId, Width, Caption) VALUES (31001, 14, 14, 1500, 'Quantity');
INSERT INTO DocFoodItemsGridCols (Id, ColNo, ColId, Width, Caption) VALUES (31001, 16, 16, -900, 'Frequency');
INSERT INTO DocFoodItemsGridCols (Id, ColNo, ColId, Width, Caption) VALUES (31002, 8, 8, 900, 'Day');
INSERT INTO DocFoodItemsGridCols (Id, ColNo, ColId, Width, Caption) VALUES (31002, 9, 9, 1200, 'Meal');
INSERT INTO DocFoodItemsGridCols (Id, ColNo, ColId, Width, Caption) VALUES (31002, 10, 10, -900, 'Time');
INSERT INTO DocFoodItemsGridCols (Id, ColNo, ColId, Width, Caption) VALUES (31002, 13, 13, 3000, 'Food');
INSERT INTO DocFoodItemsGridCols (Id, ColNo, ColId, Width, Caption) VALUES (31002, 14, 14, 1500, 'Quantity');
INSERT INTO DocFoodItemsGridCols (Id, ColNo, ColId, Width, Caption) VALUES (31002, 16, 16, -900, 'Frequency');
INSERT INTO DocFoodItemsGridCols (Id, ColNo, ColId, Width, Caption) VALUES (31003, 8, 8, 900, 'Day');
INSERT INTO DocFoodItemsGridCols (Id, ColNo, ColId, Width, Caption) VALUES (31003, 9, 9, 1200, 'Meal');
INSERT INTO DocFoodItemsGridCols (Id, ColNo, ColId, Width, Caption) VALUES (31003, 10, 10, -900, 'Time');
INSERT INTO DocFoodItemsGridCols (Id, ColNo, ColId, Width, Caption) VALUES (31003, 13, 13, 3000, 'Food');
INSERT INTO DocFoodItemsGridCols (Id, ColNo, ColId, Width, Caption) VALUES (31003, 14, 14, 1500, 'Quantity');
INSERT INTO DocFoodItemsGridCols (Id, ColNo, ColId, Width, Caption) VALUES (31003, 16, 16, -900, 'Frequency');
INSERT INTO DocFoodItemsGridCols (Id, ColNo, ColId, Width, Caption) VALUES (31004, 8, 8, -1200, 'Day');
INSERT INTO DocFoodItemsGridCols (Id, ColNo, ColId, Width, Caption) VALUES (31004, 9, 9, 1200, 'Meal');
INSERT INTO DocFoodItemsGridCols (Id, ColNo, ColId, Width, Caption) VALUES (31004, 10, 10, 800, 'Time');
INSERT INTO DocFoodItemsGridCols (Id, ColNo, ColId, Width, Caption) VALUES (31004, 13, 13, 3000, 'Food');
INSERT INTO DocFoodItemsGridCols (Id, ColNo, ColId, Width, Caption) VALUES (31004, 14, 14, 1500, 'Quantity');
INSERT INTO DocFoodItemsGridCols (Id, ColNo, ColId, Width, Caption) VALUES (31004, 16, 16, -1200, 'Frequency');
INSERT INTO DocFoodItemsGridCols (Id, ColNo, ColId, Width, Caption) VALUES (31005, 8, 8, -1200, 'Day');
INSERT INTO DocFoodItemsGridCols (Id, ColNo, ColId, Width, Caption) VALUES (31005, 9, 9, 1200, 'Meal');
INSERT INTO DocFoodItemsGridCols (Id, ColNo, ColId, Width, Caption) VALUES (31005, 10, 10, -1200, 'Time');
INSERT INTO DocFoodItemsGridCols (Id, ColNo, ColId, Width, Caption) VALUES (31005, 13, 13, 3000, 'Food');
INSERT INTO DocFoodItemsGridCols (Id, ColNo, ColId, Width, Caption) VALUES (31005, 14, 14, 1500, 'Quantity');
INSERT INTO DocFoodItemsGridCols (Id, ColNo, ColId, Width, Caption) VALUES (31005, 16, 16, 1200, 'Frequency');
[4] INSERT INTO Properties (DeletedItemsfolder, TemplatesFolder, StartUpTemplateID, PublishID, IsPublished, IsAllowSelectionFromDatabase, IsAllowSelectionFromDataSources, RefDataSourcePathName, UpdateID, StatusID, DBVersion) VALUES (2, 3, 2, NULL, False, True, True, 'IOM-DRI', 0, 4, 19);
[3] INSERT INTO Properties (DeletedItemsfolder, TemplatesFolder, StartUpTemplateID, PublishID, IsPublished, IsAllowSelectionFromDatabase, IsAllowSelectionFromDataSources, RefDataSourcePathName, UpdateID, StatusID, DBVersion) VALUES (2, 3, 2, NULL, False, True, True, 'IOM-DRI', 0, 3, 20);
