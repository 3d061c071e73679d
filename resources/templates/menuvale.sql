-- The second product's food database template: the food database template
-- (food-database.sql, run first) less the documents of dietary surveys. A
-- menu planner keeps the templates "Menu", "Meal Plan", "Recipe" and "Food",
-- in that order, and a new database starts on a menu.
DELETE FROM DocTabs WHERE ID IN (991, 994, 995);
DELETE FROM DocFoodItemsGridCols WHERE Id IN (991, 994, 995);
DELETE FROM DocFoods WHERE Id IN (991, 994, 995);
DELETE FROM DocChecklistNodesC WHERE DocID IN (991, 994, 995);
DELETE FROM Documents WHERE ID IN (991, 994, 995);
UPDATE Documents SET TemplateRanking = 1 WHERE ID = 992;
UPDATE Documents SET TemplateRanking = 2 WHERE ID = 993;
UPDATE Documents SET TemplateRanking = 3 WHERE ID = 2;
UPDATE Documents SET TemplateRanking = 4 WHERE ID = 1;
UPDATE Properties SET StartUpTemplateID = 992;
UPDATE Properties SET Description = 'A database for menus and meal plans, with the recipes and foods they are made of.';
